/*
 * Registers the button for reflection and sends pointer clicks and bound calls through one
 * interactability check in Click.
 */
#include "engine/ui/Button.h"

#include "engine/event/Reflect.h"

namespace orv {

void Button::Reflect(TypeBuilder<Button>& type) {
    ReflectSelectable(type);
    type.Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::Click() {
    if (!IsInteractable()) return;
    InvokeAll(onClick);
    clicked.Raise();
}

}  // namespace orv
