// The UI of a busy screen, 30 graphics on one canvas: a background, a title, a close button,
// and three panels under canvas groups, each with three buttons (image and label), a picture
// and a caption. Measures the hit test, a
// press and release on a button, and building the UI part of the draw list.

#include <benchmark/benchmark.h>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/FakeFont.h"

namespace orv {
namespace {

// Builds one busy screen and times three things on it: finding what lies under a point, a press
// with its release, and filling a draw list. Each benchmark makes its own BusyScreen, whose
// constructor creates the objects and steps the world once, so set-up stays outside the timed
// loop. Hit tests and presses go to the world's UiSystem, while the draw list comes from the
// screen's own UiRenderer.
SceneObject& AddRect(World& world, const std::string& name, Transform& parent, Vec2 size, Vec2 at) {
    SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return object;
}

// The canvas holds 3 graphics of its own and each panel adds 9: its image, 3 button images, 3
// labels, a picture and a caption. 3 + 3 x 9 = 30, the number in the benchmark names.
struct BusyScreen {
    BusyScreen() {
        Log::SetEcho(false);
        world.system<UiSystem>().SetFont(&font);
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        AddRect(world, "Background", canvas.transform(), {1280, 720}, {0, 0}).AddComponent<UiImage>();
        AddRect(world, "Title", canvas.transform(), {600, 60}, {0, 330}).AddComponent<Text>().text = "Flags";
        SceneObject& close = AddRect(world, "Close", canvas.transform(), {60, 60}, {600, 330});
        close.AddComponent<UiImage>();
        close.AddComponent<Button>();
        for (int p = 0; p < 3; ++p) {
            SceneObject& panel = AddRect(world, "Panel", canvas.transform(), {400, 600}, {-420.0f + 420.0f * p, 0});
            panel.AddComponent<CanvasGroup>().alpha = 0.9f;
            panel.AddComponent<UiImage>();
            for (int b = 0; b < 3; ++b) {
                SceneObject& button = AddRect(world, "Button", panel.transform(), {300, 80}, {0, 200.0f - 100.0f * b});
                button.AddComponent<UiImage>();
                button.AddComponent<Button>();
                Text& label = AddRect(world, "Label", button.transform(), {280, 60}, {0, 0}).AddComponent<Text>();
                label.text = "<b>Country</b> number " + std::to_string(p * 3 + b + 1);
                // The label lies over its button, so it is kept out of hit tests and the press
                // reaches the button's image.
                label.raycastTarget = false;
            }
            AddRect(world, "Picture", panel.transform(), {300, 100}, {0, -130}).AddComponent<UiImage>().sprite =
                "Flags/kr.png";
            Text& caption = AddRect(world, "Caption", panel.transform(), {360, 80}, {0, -240}).AddComponent<Text>();
            caption.text = "<size=30><color=black>Korea</color></size>, a long caption that wraps over lines";
        }
        world.Step(1.0f / 60);
    }

    World world;
    test::FakeFont font;
    NullRenderDevice device;
    // Members initialise in the order declared, so this must stay after device and before
    // renderer, which is built from it. The loader ignores both arguments and returns a 4 x 4
    // picture, so no image files are needed.
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) { return Image::Filled(4, 4, {}); }};
    UiRenderer renderer{textures};
};

void BM_UiHitTest30Elements(benchmark::State& state) {
    BusyScreen screen;
    UiSystem& ui = screen.world.system<UiSystem>();
    const Vec2 points[] = {{220, 560}, {640, 360}, {1060, 160}, {10, 10}};  // buttons, picture, empty
    std::size_t i = 0;
    // The mask cycles through the points (0, 1, 2, 3, then 0 again) and fits only while there are
    // exactly 4.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast(points[i++ & 3]));
}
BENCHMARK(BM_UiHitTest30Elements)->Unit(benchmark::kMicrosecond);

void BM_UiButtonPressAndRelease(benchmark::State& state) {
    BusyScreen screen;
    UiSystem& ui = screen.world.system<UiSystem>();
    for (auto _ : state) {
        // The middle panel's top button on a 1280 x 720 screen: 640 + 0 across, 360 + 200 up.
        // Press and release share pointer 0, so each iteration ends its own press.
        benchmark::DoNotOptimize(ui.PointerDown(0, {640, 560}));
        ui.PointerUp(0, {640, 560});
    }
}
BENCHMARK(BM_UiButtonPressAndRelease)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList30Elements(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        // A new list each time, so no entries carry over from the last iteration; its allocations
        // count towards the time.
        DrawList frame;
        screen.renderer.AddUi(screen.world, frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
}
BENCHMARK(BM_UiDrawList30Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
