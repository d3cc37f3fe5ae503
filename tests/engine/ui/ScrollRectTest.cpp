// A scroll view over a long text: dragging scrolls, clamped to the content; a drag over a
// button inside scrolls instead of clicking.

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/ControlsScene.h"

namespace orv {
namespace {

using test::ControlsTest;
using CallList = std::vector<std::string>;

TEST_F(ControlsTest, DraggingScrollsTheContentWithinItsLimits) {
    ScrollRect& scroll = t.Get<ScrollRect>("Canvas/Scroll View");
    Transform& content = t->Find("Canvas/Scroll View/Content")->transform();
    const Rect viewport = t.Get<RectTransform>("Canvas/Scroll View").screenRect();  // y 60..260
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    t.Drag({500, 100}, {500, 250});  // up by 150 pixels: the text moves up
    EXPECT_FLOAT_EQ(content.localPosition().y, 150);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1 - 150.0f / 400.0f);

    t.Drag({500, 100}, {500, 700});  // far beyond the end: the content's bottom meets the viewport's
    EXPECT_FLOAT_EQ(content.localPosition().y, 400);
    EXPECT_FLOAT_EQ(t.Get<RectTransform>("Canvas/Scroll View/Content").screenRect().min.y, viewport.min.y);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.0f);

    t.Drag({500, 250}, {500, -300});  // back past the start
    EXPECT_FLOAT_EQ(content.localPosition().y, 0);

    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.localPosition().y, 200);
    content.SetLocalPosition({0, 0, 0});  // the way back to the start
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ControlsTest, ContentShorterThanTheViewportStaysAtTheTop) {
    t.Get<RectTransform>("Canvas/Scroll View/Content").sizeDelta.y = 120;
    Transform& content = t->Find("Canvas/Scroll View/Content")->transform();
    t.Drag({500, 100}, {500, 250});
    EXPECT_FLOAT_EQ(content.localPosition().y, 0);

    content.SetLocalPosition({0, -70, 0});  // moved by code: clamped back after the frame
    t.Step();
    EXPECT_FLOAT_EQ(content.localPosition().y, 0);
}

TEST_F(ControlsTest, ADragOverAButtonInTheContentScrollsInsteadOfClicking) {
    Transform& content = t->Find("Canvas/Scroll View/Content")->transform();
    t.Tap({640, 210});
    EXPECT_EQ(Calls(), (CallList{"TakeString(inner)"}));

    t.Drag({640, 210}, {640, 215}, 1);  // under the drag threshold: still a click, no scroll
    EXPECT_EQ(Calls(), (CallList{"TakeString(inner)"}));
    EXPECT_FLOAT_EQ(content.localPosition().y, 0);

    t.Drag({640, 200}, {640, 150});  // moving down first past the threshold, then back up
    t.Drag({640, 200}, {640, 250});
    EXPECT_EQ(Calls(), CallList{});
    EXPECT_FLOAT_EQ(content.localPosition().y, 50);  // the whole second drag, threshold included
}

TEST_F(ControlsTest, TheMaskClipsTheScrolledText) {
    // A press below the viewport on the scrolled-away part of the content does not hit it.
    t.Drag({500, 100}, {500, 250});
    EXPECT_EQ(t.ui().Raycast({640, 40}), nullptr);
    EXPECT_EQ(&t.ui().Raycast({640, 100})->sceneObject(), t->Find("Canvas/Scroll View/Content/Info"));
}

}  // namespace
}  // namespace orv
