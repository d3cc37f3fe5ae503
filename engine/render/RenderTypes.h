#pragma once
// Registers the component types of the render module; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace orv
