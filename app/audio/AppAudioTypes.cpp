/*
 * Makes the sound manager and the narration captions known to the type registry, each under its
 * class name.
 */
#include "app/audio/AppAudioTypes.h"

#include "app/audio/NarrationCaptions.h"
#include "app/audio/SoundManager.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterAppAudioTypes(TypeRegistry& registry) {
    RegisterComponent<SoundManager>(registry, "SoundManager");
    RegisterComponent<NarrationCaptions>(registry, "NarrationCaptions");
}

}  // namespace orv
