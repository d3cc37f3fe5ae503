// Ray tests against 200 colliders (budget: under 20 us per ray), still and moving; pointer presses routed past
// 30 UI rectangles to 60 colliders, and the fixed-step trigger pass over 60 colliders.

#include <benchmark/benchmark.h>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRouter.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/RectUiHandler.h"

namespace orv {
namespace {

class PressCounter : public Component {
public:
    int presses = 0;
    void OnPointerDown() override { ++presses; }
    void OnPointerUp() override { benchmark::DoNotOptimize(presses); }
};

// `count` boxes on a grid in the plane z = 0, each rotated and stretched differently, every
// `triggerEvery`-th one a trigger (0: none).
void AddGrid(World& world, int count, int columns, int triggerEvery) {
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.CreateObject("Box" + std::to_string(i));
        o.transform().SetLocalPosition({(i % columns - columns / 2) * 1.5f, (i / columns) * 1.5f - 6.0f, 0});
        o.transform().SetLocalEulerAngles({static_cast<float>(i * 7 % 40), static_cast<float>(i * 13 % 60),
                                           static_cast<float>(i * 29 % 90)});
        o.transform().SetLocalScale({1.0f + static_cast<float>(i % 3) * 0.2f, 0.8f, 1.0f});
        BoxCollider& collider = o.AddComponent<BoxCollider>();
        collider.isTrigger = triggerEvery > 0 && i % triggerEvery == 0;
        o.AddComponent<PressCounter>();
    }
}

void BM_Raycast200Colliders(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    AddGrid(world, 200, 20, 0);
    Physics& physics = world.system<Physics>();
    // Down the middle of the grid, slanted, so every box is tested and a few are hit.
    const Ray ray{{-20, -1, -10}, glm::normalize(Vec3{2, 0.1f, 1})};
    for (auto _ : state) benchmark::DoNotOptimize(physics.Raycast(ray, 100.0f));
    if (!physics.Raycast(ray, 100.0f)) state.SkipWithError("the ray should hit a box");
}
BENCHMARK(BM_Raycast200Colliders)->Unit(benchmark::kMicrosecond);

// The same ray when every box has moved since the last query (animated content): each box's
// world matrix and shape are rebuilt. Moving the transforms is not timed.
void BM_Raycast200MovedColliders(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    AddGrid(world, 200, 20, 0);
    Physics& physics = world.system<Physics>();
    const Ray ray{{-20, -1, -10}, glm::normalize(Vec3{2, 0.1f, 1})};
    float nudge = 0.001f;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& object : world.objects()) object->transform().SetLocalPosition(object->transform().localPosition() + Vec3{0, 0, nudge});
        nudge = -nudge;
        state.ResumeTiming();
        benchmark::DoNotOptimize(physics.Raycast(ray, 100.0f));
    }
}
BENCHMARK(BM_Raycast200MovedColliders)->Unit(benchmark::kMicrosecond);

// One iteration is two frames: a touch begins (offered to 30 UI rectangles, which all miss, then
// cast against 60 colliders and delivered), and it ends (the release is delivered).
void BM_PressPast30UiElementsTo60Colliders(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    SceneObject& camera = world.CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -15});
    camera.AddComponent<Camera>();
    AddGrid(world, 60, 10, 0);
    std::vector<test::ScreenRect> rects;
    for (int i = 0; i < 30; ++i) rects.push_back({{i * 40.0f, 650}, {i * 40.0f + 36, 710}});  // a toolbar
    test::RectUiHandler ui(std::move(rects));
    world.system<PointerRouter>().SetUiHandler(&ui);
    const Vec2 onBox = Vec2(camera.GetComponent<Camera>()->WorldToScreenPoint(world.Find("Box25")->transform().position()));
    world.Step(1.0f / 60);
    for (auto _ : state) {
        world.input().Push(InputEvent::Touch(InputEventKind::TouchDown, 0, onBox));
        world.Step(1.0f / 60);
        world.input().Push(InputEvent::Touch(InputEventKind::TouchUp, 0, onBox));
        world.Step(1.0f / 60);
    }
    if (world.Find("Box25")->GetComponent<PressCounter>()->presses == 0) state.SkipWithError("the press missed");
}
BENCHMARK(BM_PressPast30UiElementsTo60Colliders)->Unit(benchmark::kMicrosecond);

// The same world with no touches: what the two frames cost without routing.
void BM_TwoIdleFramesWith60Colliders(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    world.CreateObject("Camera").AddComponent<Camera>();
    AddGrid(world, 60, 10, 0);
    for (auto _ : state) {
        world.Step(1.0f / 60);
        world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_TwoIdleFramesWith60Colliders)->Unit(benchmark::kMicrosecond);

// One fixed step of trigger contacts among 60 colliders, 20 of them triggers.
void BM_TriggerStep60Colliders(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    AddGrid(world, 60, 10, 3);
    for (auto _ : state) world.Step(world.time().fixedDeltaTime);
}
BENCHMARK(BM_TriggerStep60Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
