/*
 * Adds AudioSource to the given registry under the name "AudioSource".
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterAudioTypes(TypeRegistry& registry) {
    RegisterComponent<AudioSource>(registry, "AudioSource");
}

}  // namespace orv
