#pragma once
// The sound device: 48 kHz stereo float, pulled from SDL's audio thread through a callback
// that fills interleaved samples (the engine's mixer). When no device opens, one line goes to
// the log and the program runs silent.

#include <functional>

#include <SDL.h>

namespace orv {

// Fills `frames` frames of interleaved stereo samples in -1..1. Runs on the audio thread.
using AudioCallback = std::function<void(float* interleaved, int frames)>;

class SdlAudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // Opens the default device and starts pulling at once.
    explicit SdlAudioOutput(AudioCallback callback);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return device_ != 0; }
    int BufferFrames() const { return bufferFrames_; }

private:
    static void Pull(void* self, Uint8* stream, int bytes);

    AudioCallback callback_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    int bufferFrames_ = 0;
};

}  // namespace orv
