#pragma once

namespace orv {

class TypeRegistry;

// The globe view's component types.
void RegisterGlobeTypes(TypeRegistry& registry);

}  // namespace orv
