// The main scene: loading it (with its sound manager, 21 hotspots and UI) and one frame of it
// while the poster is tracked.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/ContentCtrl.h"
#include "engine/core/Log.h"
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
    world->Step(1.0f / 60);
    ContentCtrl::GetInstance()->SetPoster();
    if (SceneObject* target = world->Find("Posterband")) {
        // The poster's content shows as it does while tracked.
        for (Transform* child : target->transform().children()) child->sceneObject().SetActive(true);
    }
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60);
    for (auto _ : state) world->Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(world->objectCount());
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
