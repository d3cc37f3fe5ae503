#pragma once
// Registers the component types of the app shell; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterShellTypes(TypeRegistry& registry);

}  // namespace orv
