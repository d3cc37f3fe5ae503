#pragma once
// Every component type the app program uses: the engine's modules, then the app's subsystems.

namespace orv {

class TypeRegistry;

void RegisterProgramTypes(TypeRegistry& registry);

}  // namespace orv
