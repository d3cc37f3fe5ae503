#pragma once
// What the poster's scene controller and its popups share of the sound: the scene's sound
// manager, and the fade that hands a source over to another clip.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace orv {

class AudioSource;
class SoundManager;
class World;

// The scene's sound manager; nullptr (logged) when it has none.
SoundManager* PosterSound(const World& world);

// Lowers the source's volume by the frame time each frame until it is 0, then plays `clip` on
// it at 0.2 (the sound manager's music source) or 1.0 (any other). The first step runs at once,
// so a source already at 0 plays within it.
Routine audioFadeOutAndPlay(Ref<AudioSource> source, AudioClipRef clip);

}  // namespace orv
