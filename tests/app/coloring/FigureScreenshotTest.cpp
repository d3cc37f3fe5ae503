// The coloured page in the camera, drawn offscreen by the real renderer: the page's figure
// stands on it in 3D, its front in the page's colours, and a tap on it turns it round so its
// back shows in the same colours, never the paper. The pictures are written beside the test.

#include "tests/app/coloring/ColouredPageCamera.h"

#include <array>
#include <cmath>
#include <cstdio>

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

// The frame drawn with the figure's parts and without them: where they differ, the figure shows.
struct FigureShot {
    Image with, without;
    bool Shows(int x, int y) const {
        const std::uint8_t* a = with.At(x, y);
        const std::uint8_t* b = without.At(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) >= 40;
    }
};

class FigureScreenshots : public test::ColouredPageCamera {
protected:
    // Films the page, opens the renderer and lets the page be found with the figure standing.
    SceneObject* FilmFigure(const test::PageFilming& how, test::ScreenshotRig& rig) {
        Film(how);
        if (HasFatalFailure()) return nullptr;
        rig.Open(world(), test::ColoringContent());
        if (HasFatalFailure()) return nullptr;
        t->script().Tap(world().time().frameCount + 1, {1200, 400});  // the first touch: away with the menu band
        for (int i = 0; i < 30 && Shows("Canvas/TargetSearchMark"); ++i) Advance();
        Advance();
        Transform* found = world().Find("Pages/ColoringPage9/Figure_09")->transform().Find("Model");
        EXPECT_NE(found, nullptr) << "the figure has no 3D model";
        return found ? &found->sceneObject() : nullptr;
    }

    static FigureShot Shoot(World& world, test::ScreenshotRig& rig, SceneObject& model, const std::string& name) {
        FigureShot shot;
        shot.with = rig.Shot(world, std::string(ORVANTA_COLORING_SHOT_DIR) + "/coloring-figure-" + name + ".png");
        const std::vector<MeshRenderer*> parts = model.GetComponentsInChildren<MeshRenderer>();
        for (MeshRenderer* part : parts) part->SetEnabled(false);
        shot.without = rig.Shot(world);
        for (MeshRenderer* part : parts) part->SetEnabled(true);
        return shot;
    }

    // The pixels where the figure's parts show; their hues are judged against the hues the
    // page's colours have (`hues`, per bin).
    FigurePixels Figure(SceneObject& model, const std::string& name, const std::array<bool, 30>& hues) {
        const FigureShot shot = Shoot(world(), rig_, model, name);
        const Image& with = shot.with;
        FigurePixels out;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                if (!shot.Shows(x, y)) continue;
                const std::uint8_t* a = with.At(x, y);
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
    SceneObject* found = FilmFigure({.distance = 0.4}, rig_);
    ASSERT_TRUE(found && !HasFailure());
    SceneObject& model = *found;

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

// A page lit from one side lights its figure from that side: of the figure's pixels, those on
// the lamp's side are the brighter, and moving the lamp to the other side turns that round; the
// shadow falls on the side away from the lamp.
TEST_F(FigureScreenshots, AFigureOnAPageLitFromOneSideIsBrighterOnThatSide) {
    struct Seen {
        double leftOverRight = 0;  // mean luminance of the figure's left half over its right half's
        float shadowX = 0;         // the shadow's place across the page from the figure's, metres
    };
    const auto lit = [&](const char* name, double fallsTowards) {
        test::ScreenshotRig rig;
        SceneObject* model = FilmFigure({.distance = 0.4, .fallsTowards = fallsTowards}, rig);
        if (!model) return Seen{};
        const FigureShot shot = Shoot(world(), rig, *model, name);
        // Halves split at the middle column of the figure's pixels.
        std::vector<int> columns;
        for (int y = 0; y < shot.with.height; ++y)
            for (int x = 0; x < shot.with.width; ++x)
                if (shot.Shows(x, y)) columns.push_back(x);
        EXPECT_GT(columns.size(), 4000u) << name << ": the figure stands in view";
        if (columns.empty()) return Seen{};
        std::nth_element(columns.begin(), columns.begin() + columns.size() / 2, columns.end());
        const int middle = columns[columns.size() / 2];
        std::array<double, 2> sum{}, count{};
        for (int y = 0; y < shot.with.height; ++y)
            for (int x = 0; x < shot.with.width; ++x) {
                if (!shot.Shows(x, y)) continue;
                const std::uint8_t* p = shot.with.At(x, y);
                const std::size_t side = x < middle ? 0 : 1;
                sum[side] += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                ++count[side];
            }
        const Transform& page = world().Find("Pages/ColoringPage9")->transform();
        const Transform& figure = *model->transform().parent();
        const Vec3 shadow = page.InverseTransformDirection(figure.Find("Shadow")->position() - figure.position());
        return Seen{(sum[0] / count[0]) / (sum[1] / count[1]), shadow.x};
    };
    const Seen fromLeft = lit("lit-from-left", 0);  // the light falls off towards the page's right
    ASSERT_FALSE(HasFailure());
    const Seen fromRight = lit("lit-from-right", CV_PI);
    ASSERT_FALSE(HasFailure());
    std::printf("figure's left half over its right half: lit from the left %.3f, from the right %.3f; "
                "shadow across the page from the figure: %.4f m, %.4f m\n",
                fromLeft.leftOverRight, fromRight.leftOverRight, fromLeft.shadowX, fromRight.shadowX);
    EXPECT_GT(fromLeft.leftOverRight, 1.1 * fromRight.leftOverRight)
        << "lit from the left " << fromLeft.leftOverRight << ", from the right " << fromRight.leftOverRight;
    EXPECT_GT(fromLeft.leftOverRight, 1.0) << "lit from the left, its left half is the brighter";
    EXPECT_LT(fromRight.leftOverRight, 1.0) << "lit from the right, its right half is the brighter";
    EXPECT_GT(fromLeft.shadowX, fromRight.shadowX + 0.005) << "the shadow falls away from the lamp";
}

}  // namespace
}  // namespace orv
