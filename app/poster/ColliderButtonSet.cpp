/*
 * Forwards a pointer press to another object as a message whose name is a reflected field. Without
 * a Script the press has no effect.
 */
#include "app/poster/ColliderButtonSet.h"

#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"

namespace orv {

void ColliderButtonSet::Reflect(TypeBuilder<ColliderButtonSet>& type) {
    type.Field("Script", &ColliderButtonSet::Script).Field("FunctionName", &ColliderButtonSet::FunctionName);
}

void ColliderButtonSet::OnPointerDown() {
    if (Script) Script->SendMessage(FunctionName);
}

}  // namespace orv
