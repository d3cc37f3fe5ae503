#pragma once
// Registers the component types of the tracking coach; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterCoachTypes(TypeRegistry& registry);

}  // namespace orv
