#pragma once
// One clip being played: a source's main clip, one of its one-shots, or a main clip that was
// stopped or replaced and is fading out. The mixer keeps a fixed table of them; MixVoice adds
// one voice's next frames to a stereo block.
//
// Gain never jumps: it moves toward its goal by at most kRampStep per frame, so a start, a stop,
// a pause or a volume change takes at most 5 ms of ramp and does not click.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"

namespace orv {

inline constexpr float kRampSeconds = 0.005f;
inline constexpr float kRampStep = 1.0f / (kRampSeconds * kMixerRate);  // full scale in 5 ms

enum class VoiceRole { Main, OneShot, Tail };

struct Voice {
    AudioClipRef clip;  // null: a free slot
    std::shared_ptr<ClipStream> stream;  // where a file clip's frames come from; null for a clip in memory
    int source = 0;     // the mixer's id of the source that owns it
    VoiceRole role = VoiceRole::Main;
    std::int64_t position = 0;  // next frame of the clip
    float gain = 0.0f;          // applied now
    float target = 0.0f;        // the source's audible volume times `scale`
    float scale = 1.0f;         // one-shot volume scale; 1 for main voices
    bool loop = false;
    bool paused = false;   // fades out, then holds its position
    bool ending = false;   // fades out, then finishes
    bool finished = false; // reached its end; the mixer frees the slot
    // What it added during the last render call: sum over frames of (left^2 + right^2) / 2,
    // and the largest magnitude.
    double energy = 0.0;
    float peak = 0.0f;

    bool free() const { return clip == nullptr; }
    float goal() const { return paused || ending ? 0.0f : target; }
};

// Adds the voice's next `frames` frames to `stereo` (interleaved left, right), advancing its
// position and gain, and accumulating its energy and peak. A streamed voice whose ring has run
// dry (its file is slower than the device) holds its place and adds nothing until it refills.
void MixVoice(Voice& voice, float* stereo, int frames);

}  // namespace orv
