#pragma once
// Registers the component types of the AR poster subsystem; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterPosterTypes(TypeRegistry& registry);

}  // namespace orv
