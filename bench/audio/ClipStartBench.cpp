// The frame while clips start: a world steps at 60 frames a second while a device thread pulls
// the mixer in real time in 512-frame blocks and the streamer decodes on its worker, as in the
// app with a sound card. Every 20 frames a piece of music (10 s, 48 kHz), a narration (20 s,
// 22.05 kHz, resampled as it plays) and an effect start. Counters: the worst frame in which a
// clip started and the worst of all frames (main thread, milliseconds), the mean frame, and
// the worst device callback (audio thread). A start only opens a stream: it must cost the
// frame nothing measurable, and the callback must stay far below a block's 10.7 ms.

#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void WriteOgg(const std::filesystem::path& file, int rate, double seconds, double frequency) {
    std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
}

// Music, narrations and an effect, removed at exit.
class StartFolder {
public:
    static constexpr int kEach = 4;
    StartFolder()
        : root_(std::filesystem::temp_directory_path() / ("orvanta-start-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(root_ / "Audio");
        for (int n = 0; n < kEach; ++n) {
            WriteOgg(root_ / ("Audio/Music_" + std::to_string(n) + ".ogg"), 48000, 10.0, 220.0 * (n + 1));
            WriteOgg(root_ / ("Audio/Narration_" + std::to_string(n) + ".ogg"), 22050, 20.0, 300.0 + 50 * n);
        }
        WriteOgg(root_ / "Audio/Click.ogg", 48000, 0.1, 2000.0);
    }
    ~StartFolder() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

void BM_FramesWhileClipsStart(benchmark::State& state) {
    static const StartFolder folder;
    Log::SetEcho(false);
    World world(WorldOptions{folder.root()});
    Resources resources(folder.root());
    std::vector<AudioClipRef> music, narration;
    for (int n = 0; n < StartFolder::kEach; ++n) {
        music.push_back(LoadAudioClip(resources, "Audio/Music_" + std::to_string(n) + ".ogg"));
        narration.push_back(LoadAudioClip(resources, "Audio/Narration_" + std::to_string(n) + ".ogg"));
    }
    const AudioClipRef click = LoadAudioClip(resources, "Audio/Click.ogg");
    auto& bgm = world.CreateObject("BGM").AddComponent<AudioSource>();
    auto& voice = world.CreateObject("Voice").AddComponent<AudioSource>();
    auto& sfx = world.CreateObject("SFX").AddComponent<AudioSource>();
    Mixer& mixer = world.system<Mixer>();

    mixer.streamer().StartWorker();
    std::atomic<bool> stop = false;
    std::atomic<double> worstCallback = 0.0;
    std::thread device([&] {
        constexpr int kBlock = 512;
        std::vector<float> block(2 * kBlock);
        const auto period = std::chrono::nanoseconds(1'000'000'000LL * kBlock / kMixerRate);
        for (auto next = Clock::now(); !stop; next += period) {
            std::this_thread::sleep_until(next);
            const auto start = Clock::now();
            mixer.Render(block.data(), kBlock);
            worstCallback = std::max(worstCallback.load(), Milliseconds(Clock::now() - start));
        }
    });

    constexpr float kDt = 1.0f / 60.0f;
    double worstStart = 0.0, worstFrame = 0.0, total = 0.0;
    int frames = 0, starts = 0;
    for (auto _ : state) {
        auto next = Clock::now();
        for (int f = 0; f < 60; ++f, ++frames) {
            const bool starting = frames % 20 == 0;
            const auto start = Clock::now();
            if (starting) {
                bgm.SetClip(music[starts % StartFolder::kEach]);
                bgm.Play();
                voice.SetClip(narration[starts % StartFolder::kEach]);
                voice.Play();
                sfx.PlayOneShot(click);
                ++starts;
            }
            world.Step(kDt);
            const double ms = Milliseconds(Clock::now() - start);
            total += ms;
            worstFrame = std::max(worstFrame, ms);
            if (starting) worstStart = std::max(worstStart, ms);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    stop = true;
    device.join();
    mixer.streamer().StopWorker();
    state.counters["worst_start_frame_ms"] = worstStart;
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
    state.counters["worst_callback_ms"] = worstCallback.load();
    if (!bgm.isPlaying() || !voice.isPlaying()) state.SkipWithError("the clips were not playing");
}
BENCHMARK(BM_FramesWhileClipsStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace orv
