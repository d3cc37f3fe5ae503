#pragma once
// Registers the component types of the AR module; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterArTypes(TypeRegistry& registry);

}  // namespace orv
