#include "cmd/orvanta/AppAudio.h"

#include <cmath>

#include "engine/audio/Mixer.h"

namespace orv {

static_assert(SdlAudioOutput::kSampleRate == Mixer::kSampleRate, "the device takes the mixer's rate as it is");

AppAudio::AppAudio(World& world, bool useDevice) : mixer_(world.system<Mixer>()) {
    if (useDevice) {
        mixer_.streamer().StartWorker();  // before the device pulls: the audio thread must never decode
        output_ = std::make_unique<SdlAudioOutput>([&mixer = mixer_](float* stereo, int frames) {
            mixer.Render(stereo, frames);
        });
        if (!output_->IsOpen()) output_.reset();  // SdlAudioOutput has logged why
    }
    if (!output_) {
        mixer_.streamer().StopWorker();  // the simulated clock renders on the main thread, stepped
        clock_.Start(mixer_);
    }
}

AppAudio::~AppAudio() {
    output_.reset();
    mixer_.streamer().StopWorker();
    clock_.Stop();
}

void AppAudio::AfterFrame(float dt) {
    if (output_) return;
    owedFrames_ += static_cast<double>(dt) * clock_.sampleRate();
    const double frames = std::floor(owedFrames_);
    owedFrames_ -= frames;
    if (frames > 0) clock_.Render(static_cast<int>(frames));
}

}  // namespace orv
