// Load-time cost of converting one second of 44.1 kHz stereo and 22.05 kHz mono to the mixer
// rate (music and narration clips not already made at 48 kHz).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resampler.h"

namespace orv {
namespace {

void BM_ResampleOneSecond(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const int channels = static_cast<int>(state.range(1));
    std::vector<float> in(static_cast<std::size_t>(rate * channels));
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * static_cast<float>(std::sin(0.05 * i));
    for (auto _ : state) benchmark::DoNotOptimize(Resample(in, channels, rate, kMixerRate));
}
BENCHMARK(BM_ResampleOneSecond)->Args({44100, 2})->Args({22050, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
