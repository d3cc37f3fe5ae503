#include "app/audio/AppAudioTypes.h"

#include "app/audio/SoundManager.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterAppAudioTypes(TypeRegistry& registry) {
    RegisterComponent<SoundManager>(registry, "SoundManager");
}

}  // namespace orv
