#pragma once
// Registers the component types of the physics module; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace orv
