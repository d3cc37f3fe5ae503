/*
 * Builds the three kinds of clip: samples held in memory, a file kept for later decoding, and an
 * empty one. In-memory samples are brought to the mixer's rate here, once, so no rate is stored
 * with them.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/Resampler.h"
#include "engine/diag/Assert.h"

namespace orv {

AudioClipRef MakeAudioClip(std::string name, int channels, int sampleRate, std::span<const float> samples) {
    ORV_ASSERT(channels == 1 || channels == 2, "a clip has one or two channels");
    ORV_ASSERT(sampleRate > 0, "a clip needs a positive sample rate");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->samples = sampleRate == kMixerRate ? std::vector<float>(samples.begin(), samples.end())
                                             : Resample(samples, channels, sampleRate, kMixerRate);
    // Done after resampling so that it covers the resampler's output too. A NaN or infinity would
    // spread into whatever it is summed with.
    for (float& s : clip->samples)
        if (!std::isfinite(s)) s = 0.0f;
    return clip;
}

AudioClipRef MakeFileAudioClip(std::string name, int channels, ClipFile file) {
    ORV_ASSERT(channels == 1 || channels == 2, "a clip has one or two channels");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    // The data is moved into a shared const object, so holders of the clip's file can share it
    // without copying it or changing it.
    clip->file = std::make_shared<const ClipFile>(std::move(file));
    return clip;
}

// Only the name is set; the other fields keep their defaults.
AudioClipRef MakeEmptyAudioClip(std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    return clip;
}

}  // namespace orv
