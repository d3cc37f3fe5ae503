/*
 * Plays sound by letting SDL pull float samples from a callback on its own audio thread. Without a
 * device the constructor logs a warning and the object stays usable but silent.
 */
#include "backends/sdl/SdlAudioOutput.h"

#include <cstring>

#include "engine/diag/Log.h"

namespace orv {

SdlAudioOutput::SdlAudioOutput(AudioCallback callback) : callback_(std::move(callback)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio device (", SDL_GetError(), "); running silent");
        return;
    }
    // Set only after a successful start, so the destructor's quit matches an init even when
    // opening the device fails.
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 512;
    wanted.callback = &SdlAudioOutput::Pull;
    // SDL keeps this pointer, so the object must stay at its address until the device is closed.
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log::Warning("audio: no audio device (", SDL_GetError(), "); running silent");
        return;
    }
    bufferFrames_ = obtained.samples;
    // SDL opens devices paused; this starts the pulls.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // Leaves silence when there is no callback.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (output.callback_)
        output.callback_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels));
}

}  // namespace orv
