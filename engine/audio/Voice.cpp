/*
 * Mixes a voice in chunks, each cut where something changes: the end of the block, of the clip, of
 * a gain ramp, or of what the stream has readable. MixVoice settles a chunk's length and gain
 * slope, Accumulate adds its samples, and then gain, stream and position advance by the same
 * count. Energy and peak build up across chunks and are not reset here.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

// Adds `count` frames from `in` (`Channels` interleaved) with a gain that starts at `gain` and
// changes by `step` each frame. Returns the frames' energy; raises `peak`.
template <int Channels>
double Accumulate(const float* in, float* out, int count, float gain, float step, float& peak) {
    double energy = 0.0;
    float top = peak;
    for (int i = 0; i < count; ++i, gain += step) {
        const float left = in[i * Channels] * gain;
        // For mono, Channels - 1 is 0, so one sample feeds both sides; for stereo it is 1.
        const float right = in[i * Channels + Channels - 1] * gain;
        out[2 * i] += left;
        out[2 * i + 1] += right;
        energy += 0.5 * (static_cast<double>(left) * left + static_cast<double>(right) * right);
        top = std::max(top, std::max(std::abs(left), std::abs(right)));
    }
    peak = top;
    return energy;
}

}  // namespace

void MixVoice(Voice& voice, float* stereo, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.frames();
    int done = 0;
    while (done < frames && !voice.finished) {
        const float goal = voice.goal();
        if (voice.gain == goal && goal == 0.0f) {
            if (voice.ending || length == 0) {
                voice.finished = true;
                break;
            }
            if (voice.paused) break;  // silent, position held
        }
        if (voice.position >= length) {
            if (voice.loop && voice.role == VoiceRole::Main) {
                voice.position = 0;
                if (voice.stream && !voice.stream->TakeWrap()) voice.stream->Restart(0);
            } else {
                voice.finished = true;
                break;
            }
        }
        int count = static_cast<int>(std::min<std::int64_t>(frames - done, length - voice.position));
        const float* in = nullptr;
        if (voice.stream) {
            if (!voice.stream->ready()) break;
            count = static_cast<int>(std::min<std::int64_t>(count, voice.stream->Readable(&in)));
            if (count == 0) break;
        } else {
            in = clip.samples.data() + voice.position * clip.channels;
        }
        float step = 0.0f;
        bool reachesGoal = false;
        if (voice.gain != goal) {
            // Rounding up keeps the slope within kRampStep: a distance of 2.5 steps takes 3 frames
            // of about 0.83 steps each. The chunk ends there, so the frames after it run at
            // constant gain.
            const int needed = std::max(1, static_cast<int>(std::ceil(std::abs(goal - voice.gain) / kRampStep)));
            reachesGoal = count >= needed;
            if (reachesGoal) {
                count = needed;
                step = (goal - voice.gain) / static_cast<float>(count);
            } else {
                step = std::copysign(kRampStep, goal - voice.gain);
            }
        }
        // A voice with target 0 that is neither paused nor ending adds nothing here but still
        // advances below, so it keeps time while muted.
        if (voice.gain != 0.0f || step != 0.0f) {
            float* out = stereo + 2 * done;
            voice.energy += clip.channels == 1 ? Accumulate<1>(in, out, count, voice.gain, step, voice.peak)
                                               : Accumulate<2>(in, out, count, voice.gain, step, voice.peak);
        }
        // Landing on goal itself, not on a rounded sum, lets the exact comparisons above see that
        // the ramp is over.
        if (step != 0.0f) voice.gain = reachesGoal ? goal : voice.gain + step * static_cast<float>(count);
        if (voice.stream) voice.stream->Consume(count);
        voice.position += count;
        done += count;
    }
}

}  // namespace orv
