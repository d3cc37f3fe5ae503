// The app's frame time in the main scene, drawn offscreen at 60 frames a second with the
// synthetic camera's picture behind it and the poster's content showing: with the image
// tracker on the tracking thread, and with tracking off (a scripted tracker that reports the
// poster found without looking at the pixels), so the two differ only in the tracking.
// Counters: the median and the p99 frame in ms (the frame's own work; the wait for the next
// frame is not counted).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "app/shell/ContentCtrl.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageTracker.h"
#include "backends/vision/SyntheticCamera.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ScriptedTracker.h"
#include "engine/scene/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace orv {
namespace {

void BM_MainSceneAppFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const bool tracking = state.range(0) != 0;
    Options options;
    options.headless = true;
    options.scene = "Main_Combine_Plane";
    options.language = "Korean";
    options.camera = "synthetic";
    options.frames = 1000000;  // no frame limit within the benchmark
    if (const char* dir = std::getenv("ORVANTA_CONTENT_DIR")) options.content = dir;
    std::unique_ptr<AppHost> host = AppHost::Create(options);
    if (!host) {
        state.SkipWithError("the app did not start");
        return;
    }
    World& world = host->world();
    host->Step();
    const std::optional<std::filesystem::path> poster = world.resources().Resolve("Textures/Poster/Poster.png");
    if (!poster) {
        state.SkipWithError("the content has no poster");
        return;
    }
    vision::SyntheticCameraSettings filming;
    filming.paceRealTime = true;
    std::unique_ptr<Tracker> tracker;
    if (tracking) tracker = std::make_unique<vision::ImageTracker>();
    else tracker = std::make_unique<ScriptedTracker>(std::vector<TargetScript>{{"Poster", 0, -1, {}}});
    world.system<ArSession>().Start(
        std::make_unique<vision::SyntheticCamera>(vision::LoadPicture(poster->string()), filming), std::move(tracker));
    if (ContentCtrl* content = ContentCtrl::GetInstance()) content->SetPoster();
    if (SceneObject* poster = world.Find("Posterband")) {
        // The poster's content shows in both runs, as it does while the poster is tracked.
        poster->SetActive(true);
        for (Transform* child : poster->transform().children()) child->sceneObject().SetActive(true);
    }

    constexpr auto kFrame = std::chrono::microseconds(16667);
    std::vector<double> frameMs;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host->Step();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](double p) { return frameMs[static_cast<std::size_t>(p * static_cast<double>(frameMs.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["poster_tracked"] = world.system<ArSession>().IsTracked("Poster");
}
// 900 frames (15 s at 60 a second) each: the p99 is the 9th slowest frame.
BENCHMARK(BM_MainSceneAppFrame)->ArgName("tracking")->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
