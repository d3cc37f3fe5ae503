/*
 * Registers the box collider component with the type registry under its name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    RegisterComponent<BoxCollider>(registry, "BoxCollider");
}

}  // namespace orv
