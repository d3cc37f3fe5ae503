// The globe controls on small fixtures: the size slider, the drag pivot, the pinch steps and
// the planet's motion.

#include <gtest/gtest.h>

#include "app/globe/CharacterRotating.h"
#include "app/globe/EarthScroll.h"
#include "app/globe/PinchZoom.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/ui/Slider.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

namespace orv::test {
namespace {

// Reads only the local x axis, so a uniform scale needs its own check. The lookup is dereferenced
// unchecked, so the path must exist in the loaded scene.
float ScaleOf(TestWorld& t, const char* name) { return t->Find(name)->transform().localScale().x; }

// Each change to the slider is followed by steps before the scales are read, since the slider
// takes its value at once and the objects follow later. With sizes 1 to 3, a value of 0.5 gives
// the Earth 1 + 0.5 * 2 = 2.
TEST(EarthScrollTest, TheSliderScalesGlobeHandleAndShadowAtTheNextFixedStep) {
    TestWorld t;
    // The slider is authored at 0.7 so that the reset to 0 on the first frame can be seen.
    // "Partial" drives from the same slider but names no Earth, Handle or Shadow, which is what
    // the log check at the end relies on.
    ASSERT_TRUE(t.LoadScene("Scroll", R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": 2, "name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"value": 0.7}}]},
        {"id": 5, "name": "Handle", "components": [{"type": "RectTransform"}]}]},
      {"id": 3, "name": "Earth"}, {"id": 4, "name": "Shadow"},
      {"id": 6, "name": "Scroll", "components": [{"type": "EarthScroll", "fields": {
        "Scroll": 2, "Earth": 3, "Handle": 5, "Shadow": 4, "MinSize": 1, "MaxSize": 3}}]},
      {"id": 7, "name": "Partial", "components": [{"type": "EarthScroll", "fields": {"Scroll": 2, "MinSize": 1, "MaxSize": 3}}]}]})"));
    Slider& slider = *t->Find("Canvas/Slider")->GetComponent<Slider>();
    t.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0) << "the first frame starts at 0";
    EXPECT_FLOAT_EQ(ScaleOf(t, "Earth"), 1);

    slider.SetValue(0.5f);
    t.Step(2);  // a frame of 1/60 s may run no fixed step; two run at least one
    EXPECT_FLOAT_EQ(ScaleOf(t, "Earth"), 2);
    EXPECT_FLOAT_EQ(ScaleOf(t, "Canvas/Handle"), 1.5f);
    EXPECT_FLOAT_EQ(ScaleOf(t, "Shadow"), 3);
    // The other checks compare x alone; this one covers y and z too.
    ExpectNear(t->Find("Earth")->transform().localScale(), {2, 2, 2}, "uniform");

    slider.SetValue(1);
    t.Step(2);
    EXPECT_FLOAT_EQ(ScaleOf(t, "Earth"), 3) << "MaxSize";
    EXPECT_FLOAT_EQ(ScaleOf(t, "Canvas/Handle"), 2) << "one below";
    EXPECT_FLOAT_EQ(ScaleOf(t, "Shadow"), 5) << "two above";

    t->Find("Scroll")->GetComponent<EarthScroll>()->ScrollReset();  // no sound manager here: silent
    EXPECT_FLOAT_EQ(slider.value(), 0);
    t.Step(2);
    EXPECT_FLOAT_EQ(ScaleOf(t, "Earth"), 1) << "back to MinSize";
    // The missing first letter lets the search match both "Error" and "error".
    EXPECT_FALSE(Log::Contains("rror")) << "unset objects are skipped quietly";
}

// A globe (id 3) under the dragging object (id 1), a pivot (id 2) beside it.
constexpr const char* kPivotScene = R"({"objects": [
  {"id": 2, "name": "Pivot", "position": [0, 0, 0]},
  {"id": 1, "name": "Holder", "components": [{"type": "CharacterRotating", "fields": {"TmpTransform": 2, "Earth": 3}}],
   "children": [{"id": 3, "name": "Globe", "position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [2, 2, 2]}]}]})";

// The press, the move and the release each get a frame of their own, so the reparenting, the turn
// and the hand-over can be checked separately.
TEST(CharacterRotatingTest, ADragTurnsTheGlobeThroughThePivotAndReleaseHandsTheTurnOver) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene("Pivot", kPivotScene));
    Transform& globe = t->Find("Holder/Globe")->transform();
    // World position from before the press. The globe's local position may change with its parent,
    // but this one must not.
    const Vec3 place = globe.position();
    t.script().At(2, InputEvent::Touch(InputEventKind::TouchDown, 0, {100, 100}));
    // The finger goes 30 px right and 10 px down in y, so ten pixels count as one unit of the
    // mouse axes.
    t.script().At(3, InputEvent::Touch(InputEventKind::TouchMove, 0, {130, 90}));  // Mouse X 3, Mouse Y -1
    t.Step(2);
    Transform& pivot = t->Find("Pivot")->transform();
    EXPECT_EQ(globe.parent(), &pivot) << "pressing moves the globe under the pivot";
    ExpectNear(globe.position(), place, "keeping its place");
    EXPECT_LT(Angle(pivot.localRotation(), kIdentity), 1e-4f) << "nothing turns on the press frame";

    // The turn is proportional to the frame time, so the length of this frame is part of the
    // expected numbers. At 1/60 s the same drag would give -40 and 13.3 degrees instead of -240
    // and 80.
    t.Step(1, 0.1f);
    // rotationX = -3 * 800 * 0.1 = -240, rotationY = 1 * 800 * 0.1 = 80: pivot (-80, -240, 0)
    EXPECT_LT(Angle(pivot.localRotation(), Euler(-80, -240, 0)), 1e-3f);
    const Quat turned = globe.rotation();

    // Scheduled for the frame the next step runs, at the point of the last move, so the release
    // adds no drag of its own.
    t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchUp, 0, {130, 90}));
    t.Step();
    Transform& holder = t->Find("Holder")->transform();
    EXPECT_EQ(globe.parent(), &holder);
    // The holder starts unrotated, so its whole rotation after the release is the turn it took
    // over.
    EXPECT_LT(Angle(holder.rotation(), Euler(-80, -240, 0)), 1e-3f) << "the holder takes the pivot's turn";
    EXPECT_LT(Angle(pivot.localRotation(), kIdentity), 1e-4f) << "the pivot is back at zero";
    // Guards the order of the hand-over. If the pivot were zeroed while the globe still hung under
    // it, or the holder turned after the globe had rejoined it, the globe would be carried along
    // and its world rotation would change.
    EXPECT_LT(Angle(globe.rotation(), turned), 1e-3f) << "the globe keeps its orientation over the release";
}

TEST(CharacterRotatingTest, APressAndReleaseWithoutMovingReparentsTwiceAndTurnsNothing) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene("Pivot", kPivotScene));
    Transform& globe = t->Find("Holder/Globe")->transform();
    const Quat start = globe.rotation();
    // The tap presses in frame 2 and releases in frame 3, so two steps end with the globe under
    // the pivot and a third brings it back.
    t.script().Tap(2, {50, 50});
    t.Step(2);
    EXPECT_EQ(globe.parent(), &t->Find("Pivot")->transform());
    t.Step();
    EXPECT_EQ(globe.parent(), &t->Find("Holder")->transform());
    EXPECT_LT(Angle(globe.rotation(), start), 1e-4f);
    // The world scale is compared because it includes the parents: two changes of parent must not
    // leave a factor behind.
    ExpectNear(globe.lossyScale(), {2, 2, 2}, "scale kept");
}

// The scale moves by a fixed step per frame while two fingers are down and is then limited. From 1
// it goes to 0.97, and the next step to 0.94 is cut to 0.95.
TEST(PinchZoomTest, TwoFingersStepThePlanetScaleWithinItsLimits) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene("Pinch", R"({"objects": [
      {"id": 1, "name": "Planet", "scale": [1, 1, 1]},
      {"id": 2, "name": "Zoom", "components": [{"type": "PinchZoom", "fields": {"Planet": 1, "MinScale": 0.95, "MaxScale": 1.05}}]}]})"));
    Transform& planet = t->Find("Planet")->transform();
    // Both fingers land in the same frame, so that frame already counts as a pinch and takes the
    // first step.
    t.script().At(2, InputEvent::Touch(InputEventKind::TouchDown, 0, {100, 100}));
    t.script().At(2, InputEvent::Touch(InputEventKind::TouchDown, 1, {200, 100}));
    t.Step(2);
    EXPECT_NEAR(planet.localScale().x, 0.97f, 1e-5f) << "two fingers that have not moved shrink it by 0.03";
    t.Step();
    EXPECT_NEAR(planet.localScale().x, 0.95f, 1e-5f) << "until MinScale";
    t.Step();
    ExpectNear(planet.localScale(), Vec3(0.95f), "held at MinScale on every axis", 1e-5f);

    // From 0.95 the frames give 0.98, 1.01 and 1.04; the fourth would reach 1.07 and is cut to
    // 1.05, and the fifth stays there.
    for (int i = 0; i < 5; ++i) {  // spreading grows it by 0.03 a frame, whatever the distance
        t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchMove, 1, {201.0f + i, 100}));
        t.Step();
    }
    ExpectNear(planet.localScale(), Vec3(1.05f), "exactly MaxScale on all three axes", 1e-6f);
}

// The slider follows the change in the gap between the fingers, times PerPixel, unlike the fixed
// step of PinchZoom. A gap going from 100 to 110 px adds 10 * 0.01 = 0.1.
TEST(SliderPinchTest, SpreadingRaisesTheSliderByThePixelsMovedAndPinchingLowersIt) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene("SliderPinch", R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": 2, "name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"value": 0.5}}]}]},
      {"name": "Pinch", "components": [{"type": "SliderPinch", "fields": {"Scroll": 2, "PerPixel": 0.01}}]}]})"));
    Slider& slider = *t->Find("Canvas/Slider")->GetComponent<Slider>();
    t.script().At(2, InputEvent::Touch(InputEventKind::TouchDown, 0, {100, 100}));
    t.script().At(2, InputEvent::Touch(InputEventKind::TouchDown, 1, {200, 100}));
    t.Step(2);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "resting fingers change nothing";
    t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchMove, 1, {210, 100}));
    t.Step();
    EXPECT_NEAR(slider.value(), 0.6f, 1e-5f) << "10 px apart";
    // The gap falls from 110 to 80 px, which takes 0.3 off the 0.6 reached before; the change
    // counts from the previous frame, not from where the fingers landed.
    t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchMove, 1, {180, 100}));
    t.Step();
    EXPECT_NEAR(slider.value(), 0.3f, 1e-5f) << "30 px closer";
    // The gap grows from 80 to 300 px, which would add 2.2 to 0.3, far past the end of the slider.
    t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchMove, 1, {400, 100}));
    t.Step();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "held at the slider's maximum";
}

// The two speeds use different units: rotspeed is in degrees per second and revspeed in radians
// per second. Over 0.25 s, 90 gives 22.5 degrees and pi/2 gives pi/8, the same angle.
TEST(PlanetScriptTest, SpinsAboutItsOwnUpAndRevolvesAboutTheWorldUp) {
    TestWorld t;
    // The tilt of 90 degrees about z lays the planet's own up along the world's -x, so a spin
    // about the wrong axis cannot pass unnoticed.
    ASSERT_TRUE(t.LoadScene("Planet", R"({"objects": [
      {"id": 1, "name": "Planet", "position": [10, 2, 0], "rotation": [0, 0, 90],
       "components": [{"type": "PlanetScript", "fields": {"rotspeed": 90, "revspeed": 1.5707963}}]}]})"));
    Transform& planet = t->Find("Planet")->transform();
    t.Step(1, 0.25f);  // 22.5 degrees of spin and of revolution
    // The radius of 10 and the height of 2 are kept; a positive turn about y carries +x towards
    // -z.
    ExpectNear(planet.position(), {10 * std::cos(kPi / 8), 2, -10 * std::sin(kPi / 8)}, "revolved about the world up");
    // The spin stands on the right of the product, so it acts in the planet's own frame. No turn
    // about the world's y appears here: revolving moves the planet without turning it.
    EXPECT_LT(Angle(planet.rotation(), Euler(0, 0, 90) * Euler(0, 22.5f, 0)), 1e-3f) << "spun about its own up";
}

}  // namespace
}  // namespace orv::test
