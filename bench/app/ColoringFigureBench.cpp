// The coloring scene's frame time, drawn offscreen at 60 frames a second with a coloring page in
// the synthetic camera and its figure standing on it: the 3D figure (its rounded parts, lit, with
// its shadow, swaying) against the flat figure it replaces, the page reported found by a scripted
// tracker so the two differ only in the figure. Counters: the median and the p99 frame in ms (the
// frame's own work, not the wait for the next frame), and the process's peak resident memory: run
// one figure per process (--benchmark_filter=.../figure:0 or :1) for a peak of that figure alone.

#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/coloring/FigureMeshFile.h"
#include "app/coloring/FigureModel.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "bench/support/PacedFrames.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ScriptedTracker.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"

namespace orv {
namespace {

void BM_ColoringFigureFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const bool model = state.range(0) != 0;
    Options options;
    options.headless = true;
    options.scene = "Coloring";
    options.camera = "synthetic";
    options.frames = 1000000;
    options.language = "English";
    if (const char* dir = std::getenv("ORVANTA_CONTENT_DIR")) options.content = dir;
    std::unique_ptr<AppHost> host = AppHost::Create(options);
    if (!host) {
        state.SkipWithError("the app did not start");
        return;
    }
    World& world = host->world();
    host->Step();
    host->arStarter().Await();
    // The scripted tracker needs the targets' names and sizes only, not their pictures.
    if (world.system<ArSession>().database().entries().empty() &&
        !world.system<ArSession>().database().Load(world.resources(), "AR/Targets.json")) {
        state.SkipWithError("the content has no target database");
        return;
    }
    const std::optional<std::filesystem::path> page = world.resources().Resolve("Textures/Coloring/Page9.png");
    if (!page) {
        state.SkipWithError("the content has no coloring pages");
        return;
    }
    vision::SyntheticCameraSettings filming;
    filming.paceRealTime = true;
    filming.printWidthMetres = 0.21;
    world.system<ArSession>().Start(std::make_unique<vision::SyntheticCamera>(vision::LoadPicture(page->string()), filming),
                                    std::make_unique<ScriptedTracker>(std::vector<TargetScript>{{"Coloring9", 0, -1, {}}}));
    if (!model)  // the flat figure, as it shows when no model loads
        for (const auto& object : world.objects())
            if (FigureModel* figureModel = object->GetComponent<FigureModel>()) figureModel->model.clear();
    SceneObject* figure = nullptr;
    for (int f = 0; f < 600 && !figure; ++f) {
        host->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        figure = world.Find("Pages/ColoringPage9/Figure_09");
    }
    if (!figure || (figure->transform().Find("Model") != nullptr) != model) {
        state.SkipWithError(model ? "the page's figure did not stand up in 3D" : "the page's figure did not show");
        return;
    }

    bench::PacedFrames(state, [&] { host->Step(); });
    state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
}
// 600 frames (10 s at 60 a second) each.
BENCHMARK(BM_ColoringFigureFrame)->ArgName("figure")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

// Reading a figure's model when its page is first found: the file's bytes checked and turned
// into meshes (Figure_04, the figure with the most triangles).
void BM_ParseFigureMesh(benchmark::State& state) {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    std::ifstream file(std::filesystem::path(dir ? dir : "build/content") / "Models/Figure_04.mesh", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t triangles = 0;
    for (auto _ : state) {
        auto parsed = ParseFigureMesh(bytes);
        if (const auto* parts = std::get_if<std::vector<FigurePart>>(&parsed)) {
            triangles = 0;
            for (const FigurePart& part : *parts) triangles += part.mesh.indices.size() / 3;
        } else {
            state.SkipWithError("the model does not read");
            return;
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_ParseFigureMesh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
