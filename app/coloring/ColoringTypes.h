#pragma once
// Registers the component types of the coloring mode; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterColoringTypes(TypeRegistry& registry);

}  // namespace orv
