#pragma once
// An AudioDevice with no hardware: it renders the mixer on the calling thread when asked, so
// tests and tools get exactly the samples a sound card would have played.
//
//   OfflineAudioSink sink;
//   sink.Start(world.system<Mixer>());
//   world.Step();                                  // sources publish their state
//   std::vector<float> block = sink.Render(4800);  // 0.1 s, interleaved stereo

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace orv {

class OfflineAudioSink : public AudioDevice {
public:
    bool Start(Mixer& mixer) override;
    void Stop() override { mixer_ = nullptr; }
    int sampleRate() const override;

    // The next `frames` frames of the mix; empty (logged) while not started.
    std::vector<float> Render(int frames);
    std::vector<float> RenderSeconds(double seconds);
    std::int64_t framesRendered() const { return framesRendered_; }

private:
    Mixer* mixer_ = nullptr;
    std::int64_t framesRendered_ = 0;
};

// FNV-1a over the samples' bits: equal sounds give equal hashes.
std::uint64_t HashSamples(std::span<const float> samples);

}  // namespace orv
