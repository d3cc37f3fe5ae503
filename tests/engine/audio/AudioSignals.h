#pragma once
// Test signals and measurements: tone files written with libsndfile, and the frequency,
// amplitude and smoothness of rendered samples.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace orv::test {

struct Tone {
    double frequency = 1000.0;  // Hz
    double amplitude = 0.5;
    int sampleRate = 48000;
    int channels = 1;           // stereo tones put the same sine on both sides, the right one inverted
    double seconds = 0.5;
};

std::vector<float> ToneSamples(const Tone& tone);
// Writes `tone` to `file` in `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
void WriteTone(const std::filesystem::path& file, int format, const Tone& tone);

// The samples `clip` plays, interleaved at the mixer rate: a file clip read through a stream
// as the mixer reads it, from the first frame to the last.
std::vector<float> SamplesOf(const AudioClipRef& clip);

// Every `stride`-th sample from `offset`: one channel out of interleaved samples.
std::vector<float> Channel(std::span<const float> interleaved, int stride, int offset);
// The frequency of a sine from its rising zero crossings (interpolated), in Hz.
double MeasureFrequency(std::span<const float> mono, int sampleRate);
double Rms(std::span<const float> samples);
double Peak(std::span<const float> samples);
// The largest difference between neighbouring samples of one channel.
double LargestStep(std::span<const float> mono);

}  // namespace orv::test
