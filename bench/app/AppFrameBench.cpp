// The app's frame time in the main scene, drawn offscreen at 60 frames a second with the
// synthetic camera's picture behind it and the poster's content showing: with the image
// tracker on the tracking thread, and with tracking off (a scripted tracker that reports the
// poster found without looking at the pixels), so the two differ only in the tracking.
// Counters: the median and the p99 frame in ms (the frame's own work; the wait for the next
// frame is not counted), and the share of the timed frames in which the poster was tracked.
//
// Run on two cores, as a phone gives the app: taskset -c 0,1 ./build/bench/app/bench_app_frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/poster/MainCtrl.h"
#include "app/shell/ContentCtrl.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "bench/support/PacedFrames.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ScriptedTracker.h"
#include "engine/scene/Resources.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Options HeadlessOptions(const std::string& scene) {
    Options options;
    options.headless = true;
    options.scene = scene;
    options.camera = "synthetic";
    options.frames = 1000000;  // no frame limit within the benchmark
    if (const char* dir = std::getenv("ORVANTA_CONTENT_DIR")) options.content = dir;
    return options;
}

// The app started with `options`; null, with the benchmark marked skipped, when it does not start.
std::unique_ptr<AppHost> StartApp(benchmark::State& state, const Options& options) {
    std::unique_ptr<AppHost> host = AppHost::Create(options);
    if (!host) state.SkipWithError("the app did not start");
    return host;
}

// The content database's entry of the poster, added to the session's database with a decoder,
// so a session started with a tracker hands that tracker the poster. False when there is none.
bool AddPosterTarget(World& world) {
    TargetDatabase file;
    if (!file.Load(world.resources(), kTargetDatabasePath)) return false;
    for (const TargetDatabase::Entry& entry : file.entries()) {
        if (entry.definition.name != "Poster") continue;
        TargetDatabase& database = world.system<ArSession>().database();
        database.SetImageLoader([](const std::filesystem::path& picture) -> std::optional<CameraFrame> {
            const cv::Mat gray = vision::LoadGrayPicture(picture.string());
            if (gray.empty()) return std::nullopt;
            return vision::FrameOf(gray);
        });
        return database.Add(entry.definition.name, entry.imagePath, entry.definition.widthMetres);
    }
    return false;
}

void BM_MainSceneAppFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const bool tracking = state.range(0) != 0;
    Options options = HeadlessOptions("Main_Combine_Plane");
    options.language = "Korean";
    std::unique_ptr<AppHost> host = StartApp(state, options);
    if (!host) return;
    World& world = host->world();
    host->Step();
    host->arStarter().Await();  // the app's own start first, so the session started below stays
    const std::optional<std::filesystem::path> poster = world.resources().Resolve("Textures/Poster/Poster.png");
    if (!poster || !AddPosterTarget(world)) {
        state.SkipWithError("the content has no poster");
        return;
    }
    vision::SyntheticCameraSettings filming;
    filming.paceRealTime = true;
    std::unique_ptr<Tracker> tracker;
    if (tracking) tracker = std::make_unique<vision::ImageTracker>();
    else
        // The poster straight ahead at a metre, about where the synthetic camera's hand holds it,
        // so both runs draw it about as large.
        tracker = std::make_unique<ScriptedTracker>(std::vector<TargetScript>{{"Poster", 0, -1, [](std::int64_t) {
            TargetPose pose;
            pose.translation = {0, 0, 1.0};
            return pose;
        }}});
    ArSession& session = world.system<ArSession>();
    session.Start(std::make_unique<vision::SyntheticCamera>(vision::LoadPicture(poster->string()), filming),
                  std::move(tracker));
    if (ContentCtrl* content = ContentCtrl::GetInstance()) content->SetPoster();
    if (SceneObject* poster = world.Find("Posterband")) {
        // The poster's content shows in both runs, as it does while the poster is tracked.
        poster->SetActive(true);
        for (Transform* child : poster->transform().children()) child->sceneObject().SetActive(true);
    }

    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    // Untimed: until the poster is first found (its pictures load then) and a second more.
    for (int frame = 0, found = -1; frame < 1200 && (found < 0 || frame < found + 60); ++frame) {
        host->Step();
        if (found < 0 && session.IsTracked("Poster")) found = frame;
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    int tracked = 0;
    bench::PacedFrames(state, [&] {
        host->Step();
        tracked += session.IsTracked("Poster") ? 1 : 0;
    });
    const double trackedShare = static_cast<double>(tracked) / static_cast<double>(state.iterations());
    if (trackedShare < 0.5) {
        state.SkipWithError(("the poster was tracked in only " + std::to_string(tracked) + " of " +
                             std::to_string(state.iterations()) + " frames")
                                .c_str());
        return;
    }
    state.counters["tracked_share"] = trackedShare;
}
// 900 frames (15 s at 60 a second) each: the p99 is the 9th slowest frame.
BENCHMARK(BM_MainSceneAppFrame)->ArgName("tracking")->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMillisecond);

// The main scene as a child meets it: it opens (AR starting on its worker), the poster mode is
// chosen a second later, and the app's own camera (the synthetic one) films the poster until it
// is found and for five seconds after, at 60 frames a second. Counters (ms): the opening frame,
// the frame in which the poster was first found, the worst frame before it and after it, the
// worst of all; and when it was found (s after the opening).
void BM_MainScenePosterFound(benchmark::State& state) {
    Log::SetEcho(false);
    Options options = HeadlessOptions("Main_Combine_Plane");
    options.language = "Korean";
    constexpr int kChooseAt = 60, kAfterFound = 300, kGiveUpAt = 3600;
    for (auto _ : state) {
        std::unique_ptr<AppHost> host = StartApp(state, options);
        if (!host) return;
        World& world = host->world();
        world.preferences().SetString("Notice", "ok");  // the one-time camera notice was seen before
        const ArSession& session = world.system<ArSession>();
        double opening = 0, foundMs = 0, worstBefore = 0, worstAfter = 0;
        int found = -1, frame = 0;
        auto next = Clock::now();
        for (; frame < kGiveUpAt && (found < 0 || frame < found + kAfterFound); ++frame) {
            const auto start = Clock::now();
            if (frame == kChooseAt) {
                if (ContentCtrl* content = ContentCtrl::GetInstance(world)) content->SetPoster();
            }
            host->Step();
            const double ms = MillisecondsSince(start);
            if (frame == 0) opening = ms;
            else if (found < 0 && session.IsTracked("Poster")) found = frame, foundMs = ms;
            else (found < 0 ? worstBefore : worstAfter) = std::max(found < 0 ? worstBefore : worstAfter, ms);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        if (found < 0) {
            state.SkipWithError("the poster was never found");
            return;
        }
        state.counters["opening_frame_ms"] = opening;
        state.counters["found_frame_ms"] = foundMs;
        state.counters["worst_before_found_ms"] = worstBefore;
        state.counters["worst_after_found_ms"] = worstAfter;
        state.counters["worst_frame_ms"] = std::max({opening, foundMs, worstBefore, worstAfter});
        state.counters["found_at_s"] = found / 60.0;
    }
}
BENCHMARK(BM_MainScenePosterFound)->Iterations(1)->Unit(benchmark::kMillisecond);

// The main scene's first frames while AR starts on its worker (targets decoded and prepared,
// the camera opened): the worst of those frames, and the time until the session runs.
void BM_MainSceneArStart(benchmark::State& state) {
    Log::SetEcho(false);
    const Options options = HeadlessOptions("Main_Combine_Plane");
    for (auto _ : state) {
        std::unique_ptr<AppHost> host = StartApp(state, options);
        if (!host) return;
        const ArSession& session = host->world().system<ArSession>();
        double worst = 0;
        int frames = 0;
        const auto begin = std::chrono::steady_clock::now();
        while (!session.running() && frames < 100000) {
            const auto start = std::chrono::steady_clock::now();
            host->Step();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
        state.counters["worst_frame_ms"] = worst;
        state.counters["start_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_MainSceneArStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the start of the app (window or offscreen context, fonts, the first scene) to the end of
// the intro's first frame, when its button takes presses. The process's own start (loading the
// libraries) comes before and is not counted: time the command for that.
void BM_LaunchToFirstIntroFrame(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        const auto start = Clock::now();
        std::unique_ptr<AppHost> host = StartApp(state, HeadlessOptions("Intro"));
        if (!host) return;
        host->Step();
        state.counters["first_frame_ms"] = MillisecondsSince(start);
    }
}
BENCHMARK(BM_LaunchToFirstIntroFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the loading scene with the language chosen (it starts the main scene's load at once) to the
// end of the main scene's first frame: parsing and decoding on the loader's worker, the progress
// bar held at 0.9 and let go, activation. Counters: that time, the frames it took and the worst.
void BM_MainSceneLoadAfterLanguage(benchmark::State& state) {
    Log::SetEcho(false);
    Options options = HeadlessOptions("Loading");
    options.language = "Korean";
    for (auto _ : state) {
        std::unique_ptr<AppHost> host = StartApp(state, options);
        if (!host) return;
        host->Step();  // the loading scene's first frame: the language is read and the load begins
        const auto start = Clock::now();
        double worst = 0;
        int frames = 0;
        while (host->world().scenes().activeSceneName() != "Main_Combine_Plane" && frames < 100000) {
            const auto frame = Clock::now();
            host->Step();
            worst = std::max(worst, MillisecondsSince(frame));
            ++frames;
        }
        const auto frame = Clock::now();
        host->Step();  // the main scene's first frame
        worst = std::max(worst, MillisecondsSince(frame));
        state.counters["load_ms"] = MillisecondsSince(start);
        state.counters["frames"] = frames + 1;
        state.counters["worst_frame_ms"] = worst;
    }
}
BENCHMARK(BM_MainSceneLoadAfterLanguage)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames of the main scene, drawn offscreen, while clips start: each country's popup opens (the
// popup is built and its music and the button's effect start), then its landmark page shows
// (the narration starts, nothing else is built), then it closes. Offscreen there is no sound
// device, so the mixer renders and the streams decode on the main thread inside the frame: an
// upper bound of what a frame pays with a device, where the streamer's worker decodes.
// Counters (ms): the worst frame in which or right after which a popup opened, the same for a
// narration starting, the worst of the other frames, and the median frame.
void BM_MainSceneFramesWhileClipsStart(benchmark::State& state) {
    Log::SetEcho(false);
    Options options = HeadlessOptions("Main_Combine_Plane");
    options.language = "Korean";
    std::unique_ptr<AppHost> host = StartApp(state, options);
    if (!host) return;
    host->Step();
    host->arStarter().Await();  // AR's start has its own benchmark (BM_MainSceneArStart)
    for (int f = 0; f < 30; ++f) host->Step();
    MainCtrl* main = MainCtrl::GetInstance(host->world());
    if (!main) {
        state.SkipWithError("the main scene has no MainCtrl");
        return;
    }
    double worstPopup = 0, worstNarration = 0, worstOther = 0;
    std::vector<double> all;
    for (auto _ : state) {
        for (int country = 1; country <= 21; ++country) {
            for (int f = 0; f < 60; ++f) {
                const auto start = Clock::now();
                if (f == 0) main->InfoView(country);
                if (f == 20) main->SetInfoBuilding();
                if (f == 59) main->InfoDestroy();
                host->Step();
                const double ms = MillisecondsSince(start);
                all.push_back(ms);
                double& worst = f <= 1 ? worstPopup : f == 20 || f == 21 ? worstNarration : worstOther;
                worst = std::max(worst, ms);
            }
        }
    }
    std::sort(all.begin(), all.end());
    state.counters["worst_popup_open_frame_ms"] = worstPopup;
    state.counters["worst_narration_start_frame_ms"] = worstNarration;
    state.counters["worst_other_frame_ms"] = worstOther;
    state.counters["median_frame_ms"] = all[all.size() / 2];
}
BENCHMARK(BM_MainSceneFramesWhileClipsStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
