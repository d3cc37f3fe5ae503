#include "app/coloring/ColoringTypes.h"

#include "app/coloring/ColoringCtrl.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterColoringTypes(TypeRegistry& registry) {
    RegisterComponent<ColoringCtrl>(registry, "ColoringCtrl");
}

}  // namespace orv
