// Cost of drawing the render fixture offscreen (Mesa's llvmpipe on a machine without a GPU):
// one frame is BeginFrame, Submit and waiting for the rasteriser to finish. Counters report
// the process's peak resident memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "backends/headless/HeadlessDisplay.h"
#include "engine/core/Log.h"
#include "tests/backends/gl/RenderFixture.h"

namespace orv {
namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

void FixtureFrame(benchmark::State& state) {
    Log::SetEcho(false);
    auto display = HeadlessDisplay::Create();
    if (!display) {
        state.SkipWithError("no offscreen context");
        return;
    }
    auto fixture = RenderFixture::Create(display->Device());
    if (!fixture) {
        state.SkipWithError("no font");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    GlRenderDevice& device = display->Device();
    for (auto _ : state) {
        device.BeginFrame(width, height);
        device.Submit(fixture->Frame());
        device.Finish();
    }
    state.counters["draw_calls"] = device.LastDrawCalls();
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(FixtureFrame)->Args({RenderFixture::kWidth, RenderFixture::kHeight})->Args({1280, 720})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
