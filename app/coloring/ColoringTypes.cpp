/*
 * Ties each coloring component class to a text name in the registry. The name is a separate
 * string, so renaming a class does not change what it is registered as.
 */
#include "app/coloring/ColoringTypes.h"

#include "app/coloring/ColoringCtrl.h"
#include "app/coloring/FigureColours.h"
#include "app/coloring/FigureDance.h"
#include "app/coloring/FigureModel.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterColoringTypes(TypeRegistry& registry) {
    RegisterComponent<ColoringCtrl>(registry, "ColoringCtrl");
    RegisterComponent<FigureColours>(registry, "FigureColours");
    RegisterComponent<FigureModel>(registry, "FigureModel");
    RegisterComponent<FigureDance>(registry, "FigureDance");
}

}  // namespace orv
