#pragma once
// Registers the component types of the UI module; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace orv
