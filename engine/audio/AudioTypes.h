#pragma once
// Registers the component types of the audio module; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace orv
