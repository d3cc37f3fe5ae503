/*
 * Exposes the object's active state as a bindable method, skipping the call when the object's own
 * flag already has the requested value.
 */
#include "app/shell/ObjectSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"

namespace orv {

void ObjectSwitch::Reflect(TypeBuilder<ObjectSwitch>& type) { type.Method("SetActive", &ObjectSwitch::SetActive); }

void ObjectSwitch::SetActive(bool active) {
    if (sceneObject().activeSelf() != active) sceneObject().SetActive(active);
}

}  // namespace orv
