#pragma once
// Registers the component types of the app's sound subsystem; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterAppAudioTypes(TypeRegistry& registry);

}  // namespace orv
