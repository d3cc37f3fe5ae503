#pragma once
// The world's mixer on the sound device. Offscreen, or when no device opens, nothing plays and
// the mixer is pulled by simulated time instead (samples are rendered and dropped after each
// frame), so sounds still advance and end on time and offscreen runs stay reproducible. With a
// device, the mixer's streamer decodes file clips on its worker thread; without one, stepped,
// on the main thread as the clock renders.

#include <memory>

#include "backends/sdl/SdlAudioOutput.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/core/World.h"

namespace orv {

class Mixer;

class AppAudio {
public:
    // The world must outlive this object.
    AppAudio(World& world, bool useDevice);
    ~AppAudio();
    AppAudio(const AppAudio&) = delete;
    AppAudio& operator=(const AppAudio&) = delete;

    // After each frame of `dt` seconds: without a device, renders that much of the mix.
    void AfterFrame(float dt);
    bool playing() const { return output_ != nullptr; }

private:
    Mixer& mixer_;
    std::unique_ptr<SdlAudioOutput> output_;  // the audio thread calls the mixer while it lives
    OfflineAudioSink clock_;
    double owedFrames_ = 0;
};

}  // namespace orv
