/*
 * Makes sine tones with known properties and measures sample buffers, so that tests can compare
 * what they hear with what they wrote. ToneSamples is the common origin: WriteTone stores its
 * result through libsndfile, and tests also use it directly as clip data or as the ideal wave.
 * SamplesOf goes the other way and collects a clip's samples, pulling a file clip through a stream
 * of its own. The measuring functions keep no state; those that take mono input expect one
 * channel, which Channel picks out of interleaved samples.
 */
#include "tests/engine/audio/AudioSignals.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <sndfile.h>

#include "engine/audio/ClipStream.h"
#include "engine/audio/DecodedClipCache.h"

namespace orv::test {

std::vector<float> ToneSamples(const Tone& tone) {
    // Rounded, not truncated, so a product that lands just under a whole number does not lose a
    // frame: 0.01 s at 48000 Hz gives 480.
    const auto frames = static_cast<std::size_t>(std::lround(tone.seconds * tone.sampleRate));
    std::vector<float> samples(frames * tone.channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const double value = tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * f / tone.sampleRate);
        // Inverting the other channels keeps their level equal to the left one, yet a swap or a
        // mix of the two sides shows up in the samples.
        for (int c = 0; c < tone.channels; ++c) samples[f * tone.channels + c] = static_cast<float>(c ? -value : value);
    }
    return samples;
}

void WriteTone(const std::filesystem::path& file, int format, const Tone& tone) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // With no handle to ask, sf_strerror takes null and reports why the open failed.
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const std::vector<float> samples = ToneSamples(tone);
    // sf_writef_float counts frames, not single samples, hence the division by the channel count.
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size() / tone.channels));
    sf_close(out);
}

std::vector<float> SamplesOf(const AudioClipRef& clip) {
    if (!clip->file) return clip->samples;
    DecodedClipCache cache;
    ClipStream stream(clip, 0, cache);
    std::vector<float> samples;
    // The vector counts single samples, so the goal is frames times channels. Each round produces,
    // copies what is readable and then consumes it.
    while (static_cast<std::int64_t>(samples.size()) < clip->frames() * clip->channels) {
        stream.Produce();
        const float* frames = nullptr;
        const std::int64_t count = stream.Readable(&frames);
        // Without this check a stream that yields nothing would keep the loop running forever.
        if (count == 0) throw std::runtime_error("the stream of " + clip->name + " gave nothing");
        samples.insert(samples.end(), frames, frames + count * clip->channels);
        stream.Consume(count);
    }
    return samples;
}

std::vector<float> Channel(std::span<const float> interleaved, int stride, int offset) {
    std::vector<float> out;
    for (std::size_t i = offset; i < interleaved.size(); i += stride) out.push_back(interleaved[i]);
    return out;
}

double MeasureFrequency(std::span<const float> mono, int sampleRate) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < mono.size(); ++i) {
        if (mono[i - 1] < 0.0f && mono[i] >= 0.0f) {
            // Places the crossing on the straight line between the two samples: from -0.1 to 0.3
            // it lies 0.25 of a sample after the first.
            const double at = (i - 1) + mono[i - 1] / (mono[i - 1] - mono[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    // One crossing spans no period, and the division below would be by zero.
    if (crossings < 2) return 0.0;
    // N crossings enclose N - 1 periods: 11 of them over 480 samples at 48000 Hz give 10 * 48000 /
    // 480 = 1000 Hz.
    return (crossings - 1) * sampleRate / (last - first);
}

double Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / samples.size());
}

double Peak(std::span<const float> samples) {
    double peak = 0.0;
    for (const float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

double LargestStep(std::span<const float> mono) {
    double step = 0.0;
    for (std::size_t i = 1; i < mono.size(); ++i) step = std::max(step, static_cast<double>(std::abs(mono[i] - mono[i - 1])));
    return step;
}

}  // namespace orv::test
