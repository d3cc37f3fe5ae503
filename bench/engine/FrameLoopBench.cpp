// One frame of 2,000 objects with 3 components each (budget: under 1 us per component update).

#include <benchmark/benchmark.h>

#include "engine/diag/Log.h"
#include "engine/core/World.h"

namespace orv {
namespace {

// Times World::Step over 2,000 objects that each carry a Spinner, a Mover and a Ticker. The first
// two read and rewrite their transform on each update while the third only counts, so the figure
// mixes transform work with bare call overhead.
class Spinner : public Component {
public:
    void Update() override { transform().SetLocalRotation(transform().localRotation() * Euler(0, 1, 0)); }
};
class Mover : public Component {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3{0, 0, 0.01f}); }
};
class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { benchmark::DoNotOptimize(ticks); }
};

void BM_FrameOf2000ObjectsWith3Components(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    for (int i = 0; i < 2000; ++i) {
        SceneObject& o = world.CreateObject("o" + std::to_string(i));
        o.AddComponent<Spinner>();
        o.AddComponent<Mover>();
        o.AddComponent<Ticker>();
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    // 6,000 is 2,000 objects times 3 components. The inverted rate is in seconds per component: a
    // 3 ms frame gives 0.003 / 6000 = 5e-7, or 500 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(6000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf2000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
