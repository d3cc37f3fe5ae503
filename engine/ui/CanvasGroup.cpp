/*
 * Exposes the group's three settings to reflection; the code that walks up the hierarchy applies
 * them.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/event/Reflect.h"

namespace orv {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace orv
