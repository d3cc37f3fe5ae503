#pragma once
// A decoded sound: float PCM at the mixer rate, one or two interleaved channels, immutable once
// made and shared by every source that plays it. An empty clip (no frames) plays as silence;
// a clip that fails to load is empty, not null.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orv {

// Every clip is stored, and the mixer renders, at this rate (frames per second).
inline constexpr int kMixerRate = 48000;

struct AudioClip {
    std::string name;            // content path or a caller's label, for messages
    int channels = 1;            // 1 (mono, heard on both sides) or 2 (left, right)
    std::vector<float> samples;  // interleaved, nominally -1..1

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
    double length() const { return static_cast<double>(frames()) / kMixerRate; }  // seconds
    bool empty() const { return samples.empty(); }
};

// Null means "no clip" (a scene field set to null); it plays nothing.
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip from interleaved samples at `sampleRate` (resampled once when it is not the mixer
// rate). Channels must be 1 or 2; non-finite samples become 0.
AudioClipRef MakeAudioClip(std::string name, int channels, int sampleRate, std::span<const float> samples);

// A clip with no frames, for sounds that could not be loaded.
AudioClipRef MakeEmptyAudioClip(std::string name);

}  // namespace orv
