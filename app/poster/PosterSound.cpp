/*
 * Finds the scene's sound manager, logging its absence, and fades a source out before giving it
 * the next clip.
 */
#include "app/poster/PosterSound.h"

#include <algorithm>

#include "app/audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"

namespace orv {

SoundManager* PosterSound(const World& world) {
    SoundManager* sound = SoundManager::GetInstance(world);
    if (!sound) Log::Error("MainCtrl: the scene has no sound manager");
    return sound;
}

Routine audioFadeOutAndPlay(Ref<AudioSource> source, AudioClipRef clip) {
    while (source && source->volume() != 0.0f) {
        // The clamp makes the volume land on exactly 0, which the loop needs to end: 0.01 less a
        // 0.02 s frame gives 0, not -0.01. From 1.0 the fade takes about a second.
        source->SetVolume(std::max(0.0f, source->volume() - source->world().time().deltaTime));
        co_await EndOfFrame{};
    }
    if (!source) co_return;
    source->SetClip(clip);
    SoundManager* sound = SoundManager::GetInstance(source->world());
    source->SetVolume(sound && source.get() == sound->BGM.get() ? 0.2f : 1.0f);
    source->Play();
}

}  // namespace orv
