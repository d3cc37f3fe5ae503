// Loading a list of OGG clips (5 s of 44.1 kHz stereo each, like the music loops) one at a time
// and as one LoadAudioClips batch, as a scene field's clip array is: each file's header is read;
// its samples are decoded only when it plays. Every iteration frees the clips, so each one is
// opened again.

#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

constexpr int kClipCount = 16;

// A content folder of kClipCount clips, removed at exit.
class ClipFolder {
public:
    ClipFolder() : root_(std::filesystem::temp_directory_path() / ("orvanta-clip-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(root_ / "Audio");
        std::vector<float> samples(44100 * 5 * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * static_cast<float>(std::sin(0.03 * i));
        for (int n = 0; n < kClipCount; ++n) {
            paths_.push_back("Audio/Clip_" + std::to_string(n) + ".ogg");
            SF_INFO info{};
            info.samplerate = 44100;
            info.channels = 2;
            info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
            SNDFILE* out = sf_open((root_ / paths_.back()).c_str(), SFM_WRITE, &info);
            sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
            sf_close(out);
        }
    }
    ~ClipFolder() { std::filesystem::remove_all(root_); }

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> paths_;
};

const ClipFolder& Folder() {
    static const ClipFolder folder;
    return folder;
}

void BM_LoadClipsOneAtATime(benchmark::State& state) {
    Resources resources(Folder().root());
    for (auto _ : state)
        for (const std::string& path : Folder().paths()) benchmark::DoNotOptimize(LoadAudioClip(resources, path));
    if (Log::Count(LogLevel::Error) > 0) state.SkipWithError("a clip did not load");
}
BENCHMARK(BM_LoadClipsOneAtATime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadClipsTogether(benchmark::State& state) {
    Resources resources(Folder().root());
    for (auto _ : state) benchmark::DoNotOptimize(LoadAudioClips(resources, Folder().paths()));
    if (Log::Count(LogLevel::Error) > 0) state.SkipWithError("a clip did not load");
}
BENCHMARK(BM_LoadClipsTogether)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
