// The main thread's share of showing a figure in a page's lifted colours: a finished 320 x 512
// picture arrives from the tracking thread and is uploaded as a texture in place of the last
// one (Mesa's llvmpipe on a machine without a GPU; waits for the upload to finish).

#include <benchmark/benchmark.h>

#include <memory>

#include "backends/headless/HeadlessDisplay.h"
#include "engine/core/Log.h"

namespace orv {
namespace {

void LiveTextureUpload(benchmark::State& state) {
    Log::SetEcho(false);
    auto display = HeadlessDisplay::Create();
    if (!display) {
        state.SkipWithError("no offscreen context");
        return;
    }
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
