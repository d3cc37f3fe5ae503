// Cost of a frame with 200 animated objects: animators playing a looping clip of position,
// rotation and a child's scale, the same animators cross-fading (two clips sampled and
// blended), and legacy players with the same clip.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"

namespace orv {
namespace {

// Each of these has an "Icon" child, so a world holds 400 scene objects.
constexpr int kObjects = 200;

// One second long, with position and scale returning to their starting values and rotation making
// a full turn, so the loop has no visible jump. The scale curve names a child by path, which is
// why the benchmarks give every object an "Icon".
constexpr const char* kClip = R"({"curves": [
    {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]},
    {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
    {"path": "Icon", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.5, 1.5, 1.5]}, {"time": 1, "value": [1, 1, 1]}]}]})";

// Both states play the one clip, "Other" at half speed, so a fade between them blends two
// different moments of it. The clip is added to the parsed JSON under the name the states refer
// to, which lets the legacy benchmark share the same text.
AnimatorControllerAsset Controller() {
    nlohmann::json json = nlohmann::json::parse(R"({
        "parameters": [{"name": "Action", "type": "int"}],
        "states": [{"name": "Play", "clip": "Bounce", "loop": true}, {"name": "Other", "clip": "Bounce", "loop": true, "speed": 0.5}],
        "transitions": [{"from": "*", "to": "Other", "duration": 1000, "conditions": [{"parameter": "Action", "mode": "Equals", "value": 1}]}]})");
    json["clips"]["Bounce"] = nlohmann::json::parse(kClip);
    std::string error;
    return {"Animators/Bench.json", ReadAnimatorController(json, "Animators/Bench.json", {}, error)};
}

void RunFrames(benchmark::State& state, World& world) {
    // Only this loop is timed, so the setup done by the callers stays out of the result.
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Counts one item per object per frame: 1000 iterations make 200000 items, so the reported
    // rate is in objects, not frames.
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["objects"] = kObjects;
}

void BM_AnimatorFrame(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    const AnimatorControllerAsset controller = Controller();
    std::vector<Animator*> animators;
    for (int i = 0; i < kObjects; ++i) {
        SceneObject& object = world.CreateObject("Hotspot" + std::to_string(i));
        world.CreateObject("Icon", &object.transform());
        animators.push_back(&object.AddComponent<Animator>());
        animators.back()->SetController(controller);
    }
    // Runs the animators once with "Action" untouched, so the change to 1 below reaches animators
    // already running. The step after it is untimed too.
    world.Step(1.0f / 60.0f);
    if (state.range(0) == 1)
        for (Animator* animator : animators) animator->SetInteger("Action", 1);  // a long cross-fade
    world.Step(1.0f / 60.0f);
    RunFrames(state, world);
}
// Runs twice: 0 leaves the parameter alone, 1 sets it to the value the transition's condition asks
// for.
BENCHMARK(BM_AnimatorFrame)->ArgName("crossFading")->Arg(0)->Arg(1);

void BM_LegacyAnimationFrame(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    std::string error;
    const AnimationClipAsset clip{"Animations/Bounce.json", ReadAnimationClip(nlohmann::json::parse(kClip), "Bounce", error)};
    for (int i = 0; i < kObjects; ++i) {
        SceneObject& object = world.CreateObject("Card" + std::to_string(i));
        world.CreateObject("Icon", &object.transform());
        auto& player = object.AddComponent<LegacyAnimation>();
        // The clip text holds no loop flag; in the other benchmark the controller's states carry
        // it, so here the player must be told.
        player.wrapMode = WrapMode::Loop;
        player.AddClip(clip);
        player.Play("Bounce");
    }
    RunFrames(state, world);
}
BENCHMARK(BM_LegacyAnimationFrame);

// The frame loop alone with the same objects and no animation, to separate its cost.
void BM_EmptyFrame(benchmark::State& state) {
    World world;
    // The same parent and child pairs as above, so subtracting this time from the others leaves
    // roughly the cost of animation.
    for (int i = 0; i < kObjects; ++i) world.CreateObject("Icon", &world.CreateObject("Card").transform());
    RunFrames(state, world);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace orv
