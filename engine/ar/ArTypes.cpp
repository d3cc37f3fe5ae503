/*
 * Enters ImageTarget in the given registry under the string "ImageTarget".
 */
#include "engine/ar/ArTypes.h"

#include "engine/ar/ImageTarget.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterArTypes(TypeRegistry& registry) {
    RegisterComponent<ImageTarget>(registry, "ImageTarget");
}

}  // namespace orv
