/*
 * Registers ten UI component classes with the type registry the caller passes in, each under a
 * string equal to its class name. Scene files give these strings as a component's "type", so
 * changing one breaks the scenes that use it. RegisterUiTypes keeps no state of its own.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterUiTypes(TypeRegistry& registry) {
    RegisterComponent<Dropdown>(registry, "Dropdown");
    RegisterComponent<UiImage>(registry, "UiImage");
    RegisterComponent<RectMask>(registry, "RectMask");
    RegisterComponent<RectTransform>(registry, "RectTransform");
    RegisterComponent<Canvas>(registry, "Canvas");
    RegisterComponent<Text>(registry, "Text");
    RegisterComponent<Button>(registry, "Button");
    RegisterComponent<ScrollRect>(registry, "ScrollRect");
    RegisterComponent<Slider>(registry, "Slider");
    RegisterComponent<CanvasGroup>(registry, "CanvasGroup");
}

}  // namespace orv
