// The coloured page in the camera, drawn offscreen by the real renderer: the page's figure
// stands on it in 3D, its front in the page's colours, and a tap on it turns it round so its
// back shows in the same colours, never the paper. The pictures are written beside the test.

#include "tests/app/coloring/ColouredPageCamera.h"

#include <array>
#include <cmath>

#include "app/coloring/FigureDance.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/ScreenshotRig.h"

namespace orv {
namespace {

// Hue in 12-degree bins (0..29), or -1 for a pixel too grey to have one.
int HueBin(const std::uint8_t* p) {
    const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
    if (high - low < 40) return -1;
    const float c = static_cast<float>(high - low);
    float hue = high == p[0] ? (p[1] - p[2]) / c : high == p[1] ? 2 + (p[2] - p[0]) / c : 4 + (p[0] - p[1]) / c;
    if (hue < 0) hue += 6;
    return std::min(29, static_cast<int>(hue * 5));
}

struct FigurePixels {
    int drawn = 0;      // pixels the figure changes
    int coloured = 0;   // of those, with a clear hue
    int foreign = 0;    // of those, in a hue the page's colours do not have
    int paper = 0;      // of those, pale and grey like the paper
};

class FigureScreenshots : public test::ColouredPageCamera {
protected:
    // The pixels where the figure's parts show, told apart by drawing the frame without them;
    // their hues are judged against the hues the page's colours have (`hues`, per bin).
    FigurePixels Figure(SceneObject& model, const std::string& name, const std::array<bool, 30>& hues) {
        const Image with = rig_.Shot(world(), std::string(ORVANTA_COLORING_SHOT_DIR) + "/coloring-figure-" + name + ".png");
        const std::vector<MeshRenderer*> parts = model.GetComponentsInChildren<MeshRenderer>();
        for (MeshRenderer* part : parts) part->SetEnabled(false);
        const Image without = rig_.Shot(world());
        for (MeshRenderer* part : parts) part->SetEnabled(true);
        FigurePixels out;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                const std::uint8_t* a = with.At(x, y);
                const std::uint8_t* b = without.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 40) continue;
                ++out.drawn;
                const int high = std::max({a[0], a[1], a[2]}), low = std::min({a[0], a[1], a[2]});
                out.paper += high - low < 25 && low > 150;
                const int hue = HueBin(a);
                if (hue < 0) continue;
                ++out.coloured;
                out.foreign += !hues[static_cast<std::size_t>(hue)] && !hues[static_cast<std::size_t>((hue + 1) % 30)] &&
                               !hues[static_cast<std::size_t>((hue + 29) % 30)];
            }
        return out;
    }

    // The hues that at least 1% of the picture's coloured texels have.
    static std::array<bool, 30> HuesOf(const Image& picture) {
        std::array<int, 30> count{};
        int all = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y)[3] > 200 && HueBin(picture.At(x, y)) >= 0) {
                    ++count[static_cast<std::size_t>(HueBin(picture.At(x, y)))];
                    ++all;
                }
        std::array<bool, 30> present{};
        for (std::size_t i = 0; i < 30; ++i) present[i] = count[i] * 100 >= all;
        return present;
    }

    void ExpectDressed(const FigurePixels& seen, const std::string& side) {
        EXPECT_GT(seen.drawn, 4000) << side << ": the figure stands in view";
        EXPECT_GT(seen.coloured, seen.drawn * 3 / 10) << side << ": the figure shows in colour";
        EXPECT_LT(seen.foreign, seen.coloured / 10) << side << ": colours the page does not have";
        EXPECT_LT(seen.paper, seen.drawn / 10) << side << ": the paper shows on the figure";
    }

    test::ScreenshotRig rig_;
};

TEST_F(FigureScreenshots, TheFiguresFrontAndTurnedBackTakeThePagesColours) {
    ASSERT_NO_FATAL_FAILURE(Film({.distance = 0.4}));
    ASSERT_NO_FATAL_FAILURE(rig_.Open(world(), test::ColoringContent()));
    t->script().Tap(world().time().frameCount + 1, {1200, 400});  // the first touch: away with the menu band
    for (int i = 0; i < 30 && Shows("Canvas/TargetSearchMark"); ++i) Advance();
    Advance();
    Transform* found = world().Find("Pages/ColoringPage9/Figure_09")->transform().Find("Model");
    ASSERT_NE(found, nullptr) << "the figure has no 3D model";
    SceneObject& model = found->sceneObject();

    const SpriteRenderer& sprite = *model.transform().parent()->sceneObject().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite.liveImage) << "no colours were lifted";
    const std::array<bool, 30> hues = HuesOf(*sprite.liveImage);
    const FigurePixels front = Figure(model, "front", hues);
    ExpectDressed(front, "front");

    // A tap where the figure shows starts its dance and turn; half way round its back faces the camera.
    const Vec3 centre = model.transform().localToWorld() * Vec4(model.GetComponent<BoxCollider>()->center, 1.0f);
    const Vec3 at = Camera::Main(world())->WorldToScreenPoint(centre);
    t->script().Tap(world().time().frameCount + 1, {at.x, at.y});
    t->Step(3);
    ASSERT_TRUE(model.GetComponent<FigureDance>()->turning()) << "the tap did not reach the figure";
    EXPECT_TRUE(model.GetComponent<Animator>()->IsInState("Play")) << "the figure dances as it turns";
    t->Step(static_cast<int>(FigureDance::kTurnSeconds / 2 * 60) - 3);
    const FigurePixels back = Figure(model, "back", hues);
    ExpectDressed(back, "back");
    t->Step(static_cast<int>(FigureDance::kTurnSeconds * 60));
    EXPECT_FALSE(model.GetComponent<FigureDance>()->turning()) << "the figure comes back to rest";
    EXPECT_TRUE(model.GetComponent<Animator>()->IsInState("Rest"));
}

}  // namespace
}  // namespace orv
