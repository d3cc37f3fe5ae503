#pragma once
// Registers the component types of the animation module; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace orv
