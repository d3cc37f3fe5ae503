#pragma once
// The mixer on Web Audio: an AudioContext at the mixer's rate whose script processor pulls
// blocks of interleaved stereo from Mixer::Render on the page's main thread, between frames.
// Browsers keep a context suspended until the user first touches the page; it is resumed then,
// and until that moment the mixer is not pulled (sounds wait, as on a paused device). File
// clips are decoded by the mixer's streamer on its worker thread, never in the pull.

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace orv {

class WebAudioOutput final : public AudioDevice {
public:
    static constexpr int kBlockFrames = 2048;  // 43 ms at 48 kHz

    WebAudioOutput() = default;
    ~WebAudioOutput() override { Stop(); }
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // One output at a time. False (logged) when the browser has no Web Audio.
    bool Start(Mixer& mixer) override;
    void Stop() override;
    int sampleRate() const override;

    // The script processor's pull: `frames` frames mixed into the block it reads.
    float* Pull(int frames);

private:
    Mixer* mixer_ = nullptr;
    std::vector<float> block_;
};

}  // namespace orv
