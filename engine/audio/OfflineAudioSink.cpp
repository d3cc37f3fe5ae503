/*
 * Renders the mix into a fresh buffer on the caller's thread and hashes samples for comparison.
 * Start() must come first, and the mixer must outlive its use here, since only a pointer is kept.
 * Each Render() continues where the last one ended.
 */
#include "engine/audio/OfflineAudioSink.h"

#include <cmath>
#include <cstring>

#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"

namespace orv {

bool OfflineAudioSink::Start(Mixer& mixer) {
    mixer_ = &mixer;
    return true;
}

int OfflineAudioSink::sampleRate() const { return Mixer::kSampleRate; }

std::vector<float> OfflineAudioSink::Render(int frames) {
    if (!mixer_) {
        Log::Error("OfflineAudioSink: Render before Start");
        return {};
    }
    if (frames <= 0) return {};
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    mixer_->Render(samples.data(), frames);
    framesRendered_ += frames;
    return samples;
}

std::vector<float> OfflineAudioSink::RenderSeconds(double seconds) {
    return Render(static_cast<int>(std::lround(seconds * Mixer::kSampleRate)));
}

// Bytes are taken from the integer value, lowest first, so the host's byte order does not matter.
// Comparison is by bits: 0.0 and -0.0 hash differently.
std::uint64_t HashSamples(std::span<const float> samples) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const float sample : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &sample, sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace orv
