// Mixer cost with 32 sources playing at once (half mono, half stereo, all looping, with a
// volume change every frame), rendered in 512-frame device blocks. Budget: 2% of one core,
// i.e. one second of audio in under 20 ms. "realtime_x" is seconds of audio mixed per second
// of CPU: 100 / realtime_x is the percentage of one core that playback takes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"

namespace orv {
namespace {

AudioClipRef Tone(int channels, double frequency) {
    std::vector<float> samples(static_cast<std::size_t>(2 * kMixerRate * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * frequency * (i / channels) / kMixerRate));
    return MakeAudioClip("tone", channels, kMixerRate, samples);
}

void BM_MixThirtyTwoSources(benchmark::State& state) {
    constexpr int kSources = 32;
    constexpr int kBlock = 512;
    constexpr int kBlocksPerSecond = kMixerRate / kBlock;  // 93.75 -> 93 blocks, rendered per iteration
    Log::SetEcho(false);
    World world;
    Mixer& mixer = world.system<Mixer>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < kSources; ++i) {
        auto& source = world.CreateObject("S" + std::to_string(i)).AddComponent<AudioSource>();
        source.SetClip(Tone(1 + i % 2, 110.0 * (i + 1)));
        source.SetLoop(true);
        source.SetVolume(0.5f);
        source.Play();
        sources.push_back(&source);
    }
    world.Step(1.0f / 60.0f);
    std::vector<float> block(2 * kBlock);
    int frame = 0;
    for (auto _ : state) {
        for (int b = 0; b < kBlocksPerSecond; ++b) {
            if (b % 2 == 0) {  // a frame of the world every ~10.7 ms, each changing a volume
                sources[frame % kSources]->SetVolume(0.2f + 0.01f * (frame % 50));
                world.Step(1.0f / 60.0f);
                ++frame;
            }
            mixer.Render(block.data(), kBlock);
        }
        benchmark::DoNotOptimize(block.data());
    }
    if (mixer.activeVoices() != kSources) state.SkipWithError("not every source was playing");
    const double audioSeconds = static_cast<double>(kBlocksPerSecond) * kBlock / kMixerRate;
    state.counters["realtime_x"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixThirtyTwoSources)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
