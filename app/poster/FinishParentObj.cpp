/*
 * Exposes the popup's three part references to reflection by name and adds no behaviour.
 */
#include "app/poster/FinishParentObj.h"

#include "engine/event/Reflect.h"
#include "engine/ui/Text.h"

namespace orv {

void FinishParentObj::Reflect(TypeBuilder<FinishParentObj>& type) {
    type.Field("Info", &FinishParentObj::Info)
        .Field("People", &FinishParentObj::People)
        .Field("Building", &FinishParentObj::Building);
}

}  // namespace orv
