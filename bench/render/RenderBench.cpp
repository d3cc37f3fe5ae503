// Cost of drawing the render fixture offscreen (Mesa's llvmpipe on a machine without a GPU):
// one frame is BeginFrame, Submit and waiting for the rasteriser to finish. Counters report
// the process's peak resident memory. And the main thread's share of showing a figure in a
// page's lifted colours: a finished 320 x 512 picture arrives from the tracking thread and is
// uploaded in place of the last one.

#include <benchmark/benchmark.h>

#include <memory>

#include "backends/headless/HeadlessDisplay.h"
#include "bench/support/PacedFrames.h"
#include "engine/diag/Log.h"
#include "tests/backends/gl/RenderFixture.h"

namespace orv {
namespace {

// The offscreen display, or null with the benchmark skipped.
std::unique_ptr<HeadlessDisplay> OpenDisplay(benchmark::State& state) {
    Log::SetEcho(false);
    auto display = HeadlessDisplay::Create();
    if (!display) state.SkipWithError("no offscreen context");
    return display;
}

void FixtureFrame(benchmark::State& state) {
    auto display = OpenDisplay(state);
    if (!display) return;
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
    state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(FixtureFrame)->Args({RenderFixture::kWidth, RenderFixture::kHeight})->Args({1280, 720})
    ->Unit(benchmark::kMillisecond);

void LiveTextureUpload(benchmark::State& state) {
    auto display = OpenDisplay(state);
    if (!display) return;
    GlRenderDevice& device = display->Device();
    const Image picture = Image::Filled(320, 512, {0.8f, 0.3f, 0.2f, 1});
    TextureHandle shown;
    for (auto _ : state) {
        const TextureHandle next = device.CreateTexture(picture);
        if (shown) device.DestroyTexture(shown);
        shown = next;
        device.Finish();
    }
    if (shown) device.DestroyTexture(shown);
}
BENCHMARK(LiveTextureUpload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
