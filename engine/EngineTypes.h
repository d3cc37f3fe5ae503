#pragma once
// Registers the component types of every engine module, lower modules first. A program calls it
// once at start, before its app subsystems register theirs.

namespace orv {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace orv
