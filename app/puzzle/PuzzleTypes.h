#pragma once
// Registers the component types of the jigsaw puzzle subsystem; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterPuzzleTypes(TypeRegistry& registry);

}  // namespace orv
