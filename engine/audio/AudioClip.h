#pragma once
// A sound: float PCM at the mixer rate, one or two interleaved channels, immutable once made
// and shared by every source that plays it. Its samples are either in memory or in a sound
// file that is read while the clip plays (the mixer's AudioStreamer does that, off the main
// and audio threads). An empty clip (no frames) plays as silence; a clip that fails to load is
// empty, not null.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orv {

// Every clip is stored, and the mixer renders, at this rate (frames per second).
inline constexpr int kMixerRate = 48000;

// Where a file clip's samples come from.
struct ClipFile {
    std::filesystem::path path;
    int sampleRate = 0;           // the file's rate; the samples are converted to kMixerRate as they are read
    std::int64_t fileFrames = 0;  // at sampleRate, as the header gives them
    std::int64_t frames = 0;      // at kMixerRate
    // Short clips (effects, spoken names) are decoded whole when first played and kept in a
    // small cache for the next time; longer ones (music, narration) stream from the file.
    bool decodeWhole = false;
};

struct AudioClip {
    std::string name;            // content path or a caller's label, for messages
    int channels = 1;            // 1 (mono, heard on both sides) or 2 (left, right)
    std::vector<float> samples;  // interleaved, nominally -1..1; empty for a file clip
    std::shared_ptr<const ClipFile> file;  // null for a clip in memory

    std::int64_t frames() const {
        return file ? file->frames : static_cast<std::int64_t>(samples.size()) / channels;
    }
    double length() const { return static_cast<double>(frames()) / kMixerRate; }  // seconds
    bool empty() const { return frames() == 0; }
};

// Null means "no clip" (a scene field set to null); it plays nothing.
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip from interleaved samples at `sampleRate` (resampled once when it is not the mixer
// rate). Channels must be 1 or 2; non-finite samples become 0.
AudioClipRef MakeAudioClip(std::string name, int channels, int sampleRate, std::span<const float> samples);

// A clip read from `file` when it plays, with `channels` (1 or 2) of the file's channels.
AudioClipRef MakeFileAudioClip(std::string name, int channels, ClipFile file);

// A clip with no frames, for sounds that could not be loaded.
AudioClipRef MakeEmptyAudioClip(std::string name);

}  // namespace orv
