// Rectangles from anchors, pivots, sizes, Transform positions and scales, under canvases that
// scale with the screen.

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestWorld.h"

namespace orv {
namespace {

using test::RectShape;

// Compares the four edges within a thousandth of a pixel, since scales such as 390 / 720 have no
// exact float. The label tells which case of a table failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

// The shape lists the lower anchor, the upper anchor, the pivot, the size and the anchored
// position. Screen y grows upwards, so anchor {1, 1} is the top-right corner.
struct PlacementCase {
    const char* label;
    RectShape shape;
    Vec2 scale;
    Rect expected;  // on the default 1280 x 720 screen, canvas scale 1
};

TEST(RectLayout, PlacesRectanglesByAnchorsPivotPositionAndScale) {
    // The size is added to the span between the anchors. "centred" has no span, so it is 100 x 50
    // around (640, 360). "stretched with margins" spans the screen and has size -40 x -20: 1240 x
    // 700 remain, which leaves 20 at the left and right and 10 above and below. "stretch with
    // pivot offset" spans the left half, 640 wide, and is moved by 5: 5 to 645.
    const PlacementCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, {1, 1}, {{590, 335}, {690, 385}}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, {1, 1}, {{10, 20}, {210, 120}}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}}, {1, 1}, {{1170, 610}, {1270, 710}}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}}, {1, 1}, {{20, 10}, {1260, 710}}},
        {"top band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}}, {1, 1}, {{0, 640}, {1280, 720}}},
        {"stretch with pivot offset", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {5, 0}}, {1, 1}, {{5, 0}, {645, 720}}},
        {"scaled around a corner pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}}, {2, 2},
         {{640, 360}, {840, 460}}},
        {"shrunk around its centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, {0.5f, 0.5f},
         {{615, 347.5f}, {665, 372.5f}}},
        {"mirrored by a negative scale", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}}, {-1, 1},
         {{540, 360}, {640, 410}}},
    };
    for (const PlacementCase& c : cases) {
        test::UiTestWorld t;
        Canvas& canvas = t.AddCanvas("Canvas");
        SceneObject& object = t.AddRect("Box", canvas, c.shape);
        // Scaling leaves the pivot where it is. With the pivot at the lower left, on (640, 360),
        // scale 2 makes 100 x 50 reach to (840, 460). Scale -1 in x turns the box to the left, 540
        // to 640, and the rectangle still has min below max.
        object.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        ExpectRect(object.GetComponent<RectTransform>()->screenRect(), c.expected, c.label);
    }
}

TEST(RectLayout, ChildrenFollowTheirParentRectangleAndItsScale) {
    test::UiTestWorld t;
    Canvas& canvas = t.AddCanvas("Canvas");
    // 200 x 200 at scale 2 is 400 x 400 pixels around (640, 360), so it runs from (440, 160) to
    // (840, 560).
    SceneObject& panel = t.AddRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
    panel.transform().SetLocalScale({2, 2, 1});
    // A plain object between the two passes the panel's rectangle through.
    SceneObject& group = t->CreateObject("Group", &panel.transform());
    // 50 units are 100 pixels in the scaled panel. The pivot is the top-right corner, so the box
    // ends exactly at the panel's corner.
    SceneObject& corner = t.AddRect("Corner", group, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}});
    // Loses 10 units of the 50 on each axis, 5 on each side. On screen that is a margin of 10
    // pixels around 80 x 80.
    SceneObject& fill = t.AddRect("Fill", corner, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {0, 0}});

    ExpectRect(panel.GetComponent<RectTransform>()->screenRect(), {{440, 160}, {840, 560}}, "panel");
    ExpectRect(corner.GetComponent<RectTransform>()->screenRect(), {{740, 460}, {840, 560}}, "corner");
    ExpectRect(fill.GetComponent<RectTransform>()->screenRect(), {{750, 470}, {830, 550}}, "fill");
    EXPECT_EQ(fill.GetComponent<RectTransform>()->size(), (Vec2{40, 40}));  // own units, before scaling

    // Moving the Transform is moving the anchored position.
    corner.transform().SetLocalPosition({-10, 0, 0});
    EXPECT_EQ(corner.GetComponent<RectTransform>()->anchoredPosition(), (Vec2{-10, 0}));
    // The move of -10 is in the panel's units, so on screen it is -20: the left edge goes from 750
    // to 730, and the child has followed its parent. The corners come in the order bottom-left,
    // top-left, top-right, bottom-right.
    const auto corners = fill.GetComponent<RectTransform>()->GetScreenCorners();
    EXPECT_EQ(corners[0], (Vec2{730, 470}));
    EXPECT_EQ(corners[1], (Vec2{730, 550}));
    EXPECT_EQ(corners[2], (Vec2{810, 550}));
    EXPECT_EQ(corners[3], (Vec2{810, 470}));

    // Placing by screen point puts the pivot there, through the scaled parent and the own scale.
    corner.transform().SetLocalScale({0.5f, 0.5f, 1});
    corner.GetComponent<RectTransform>()->SetScreenPosition({500, 300});
    // The size on screen is 50 units x 2 from the panel x 0.5 of its own = 50 pixels. With the
    // top-right pivot at (500, 300) the box starts at (450, 250).
    const Rect placed = corner.GetComponent<RectTransform>()->screenRect();
    ExpectRect(placed, {{450, 250}, {500, 300}}, "corner placed by its top-right pivot");
}

struct ScalingCase {
    int width, height;
    CanvasScaleMode mode;
    float match;
    float expectedScale;
};

TEST(RectLayout, CanvasScaleFollowsTheScreenByTheMatchFactor) {
    // Reference 1280 x 720. 2560 x 1080 is 2x as wide and 1.5x as high; 640 x 720 is half as wide.
    const ScalingCase cases[] = {
        {1280, 720, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},
        {2560, 1080, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 2.0f},
        {2560, 1080, CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1.5f},
        {2560, 1080, CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(3.0f)},
        {640, 720, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 0.5f},
        {640, 720, CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1.0f},
        {640, 720, CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(0.5f)},
        {640, 720, CanvasScaleMode::ConstantPixelSize, 0.5f, 3.0f},  // scaleFactor 3
    };
    for (const ScalingCase& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                                  std::to_string(c.match) + (c.mode == CanvasScaleMode::ConstantPixelSize ? " constant" : "");
        test::UiTestWorld t;
        t->screen().width = c.width;
        t->screen().height = c.height;
        Canvas& canvas = t.AddCanvas("Canvas");
        canvas.scaleMode = c.mode;
        // Set in all cases, but it counts only for ConstantPixelSize; the other cases would show a
        // scale of 3 if it leaked into them.
        canvas.scaleFactor = 3;
        canvas.matchWidthOrHeight = c.match;
        const float s = c.expectedScale;
        EXPECT_NEAR(canvas.ScaleFactor(t->screen()), s, 1e-5f) << label;

        // Corner-anchored boxes keep their distance to the corner in canvas units; the canvas
        // itself covers the screen.
        SceneObject& box = t.AddRect("Box", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
        ExpectRect(box.GetComponent<RectTransform>()->screenRect(), {{10 * s, 10 * s}, {110 * s, 110 * s}}, label);
        // Checks the far corner, which needs the canvas size in its own units to be right. At 2560
        // x 1080 and scale 2 the canvas is 1280 x 540 units, and the box has to end at the
        // screen's corner again.
        SceneObject& top = t.AddRect("Top", canvas, {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});
        const Vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        ExpectRect(top.GetComponent<RectTransform>()->screenRect(), {screen - Vec2{100 * s, 100 * s}, screen}, label);
        ExpectRect(canvas.sceneObject().GetComponent<RectTransform>()->screenRect(), {{0, 0}, screen}, label);
    }
}

// The reference fits inside the safe area at every shape: the canvas covers the safe area and is
// at least the reference on both axes, so a corner-anchored box stays in its corner of the safe
// area and a box of the reference's size around the centre stays whole.
TEST(RectLayout, FitReferenceFitsTheReferenceInsideTheSafeArea) {
    struct FitCase {
        int width, height;
        ScreenInsets insets;
        float expectedScale;
    };
    // The scale is the smaller of the two ratios to 1280 x 720, measured within the insets. For
    // the last case the width gives (2532 - 188) / 1280 = 1.83 and the height (1170 - 42) / 720 =
    // 1.57, so the height decides.
    const FitCase cases[] = {
        {1280, 720, {}, 1.0f},
        {2560, 1080, {}, 1.5f},          // 21:9: height decides
        {1024, 768, {}, 0.8f},           // 4:3: width decides
        {844, 390, {}, 390.0f / 720},    // phone landscape
        {390, 844, {}, 390.0f / 1280},   // portrait
        {2532, 1170, {94, 94, 0, 42}, 1128.0f / 720},  // a notch on each side and a home bar
    };
    for (const FitCase& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        test::UiTestWorld t;
        t->screen().width = c.width;
        t->screen().height = c.height;
        t->screen().safeInsets = c.insets;
        Canvas& canvas = t.AddCanvas("Canvas");
        // The mode is not set here, so the rest of the test depends on this default; if it
        // changed, the numbers below would mean nothing.
        ASSERT_EQ(canvas.scaleMode, CanvasScaleMode::FitReference) << "the default";
        const float s = c.expectedScale;
        EXPECT_NEAR(canvas.ScaleFactor(t->screen()), s, 1e-5f) << label;

        // As y grows upwards, the bottom inset raises min.y and the top inset lowers max.y.
        const Rect safe{{c.insets.left, c.insets.bottom}, {c.width - c.insets.right, c.height - c.insets.top}};
        ExpectRect(canvas.sceneObject().GetComponent<RectTransform>()->screenRect(), safe, label);
        // The pivot sits 10 units in from the corner and the box is 100 wide, so its far edges are
        // 110 units away, each times the scale.
        SceneObject& corner = t.AddRect("Corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}});
        ExpectRect(corner.GetComponent<RectTransform>()->screenRect(),
                   {safe.max - Vec2{110 * s, 110 * s}, safe.max - Vec2{10 * s, 10 * s}}, label);
        // On the axis that decides the scale this box is exactly as long as the safe area, so the
        // checks below need their tolerance. At 844 x 390 it is 390 high and about 693 wide.
        SceneObject& whole = t.AddRect("Whole", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1280, 720}, {0, 0}});
        const Rect r = whole.GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(r.min.x, safe.min.x - 1e-3f) << label;
        EXPECT_GE(r.min.y, safe.min.y - 1e-3f) << label;
        EXPECT_LE(r.max.x, safe.max.x + 1e-3f) << label;
        EXPECT_LE(r.max.y, safe.max.y + 1e-3f) << label;
    }
}

TEST(RectLayout, OnlyTheOutermostCanvasIsARoot) {
    test::UiTestWorld t;
    Canvas& outer = t.AddCanvas("Outer");
    outer.scaleMode = CanvasScaleMode::ConstantPixelSize;
    outer.scaleFactor = 2;
    SceneObject& inner = t.AddRect("Inner", outer, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
    inner.AddComponent<Canvas>();
    EXPECT_TRUE(outer.isRoot());
    EXPECT_FALSE(inner.GetComponent<Canvas>()->isRoot());
    // The inner canvas keeps the rectangle its anchors give it, at the outer scale of 2: 10 x 2 =
    // 20 and 110 x 2 = 220. Treated as a root it would cover the screen instead.
    ExpectRect(inner.GetComponent<RectTransform>()->screenRect(), {{20, 20}, {220, 220}}, "inner canvas");
}

}  // namespace
}  // namespace orv
