// The main scene: loading it (with its sound manager, 21 hotspots and UI) and one frame of it
// while the poster is tracked.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/ContentCtrl.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/TrackingFeed.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : ORVANTA_BENCH_CONTENT_DIR;
}

std::unique_ptr<World> LoadMain() {
    auto world = std::make_unique<World>(WorldOptions{Content(), {}, 1});
    world->preferences().SetString("Language", "Korean");
    world->preferences().SetString("Notice", "ok");
    if (!world->scenes().LoadNow("Main_Combine_Plane")) return nullptr;
    return world;
}

// A camera that holds still over the poster: one tracked result, delivered once and then held,
// so each frame runs the AR step as it does while the print stays in view.
class StillFeed : public TrackingFeed {
public:
    StillFeed() {
        auto frame = std::make_shared<TrackedFrame>();
        frame->frame.width = 640;
        frame->frame.height = 480;
        frame->frame.intrinsics = CameraIntrinsics::Guess(640, 480);
        TargetObservation poster;
        poster.name = "Poster";
        poster.found = poster.measured = true;
        poster.pose.translation = {0, 0, 0.6};
        frame->result.targets.push_back(poster);
        latest_ = std::move(frame);
    }
    std::shared_ptr<const TrackedFrame> Latest() const override { return latest_; }
    bool Finished() const override { return false; }

private:
    std::shared_ptr<const TrackedFrame> latest_;
};

void BM_LoadMainScene(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        auto world = LoadMain();
        if (!world) {
            state.SkipWithError("the main scene did not load");
            break;
        }
        world->Step(1.0f / 60);  // its first frame: the sound manager and the start state
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainSceneFrame(benchmark::State& state) {
    Log::SetEcho(false);
    auto world = LoadMain();
    if (!world) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    world->system<ArSession>().Start(std::make_unique<StillFeed>());
    world->Step(1.0f / 60);
    ContentCtrl::GetInstance()->SetPoster();
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60);
    if (!world->Find("Posterband/Canvas2D")) {
        state.SkipWithError("the poster was not found");
        return;
    }
    for (auto _ : state) world->Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(world->objectCount());
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
