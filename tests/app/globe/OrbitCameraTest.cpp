// The orbit camera on a small fixture: angles, drag, pinch, tilt, obstruction and the moves.

#include <gtest/gtest.h>

#include <cmath>

#include "app/globe/OrbitCamera.h"
#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "tests/app/globe/OrbitWorld.h"
#include "tests/support/ExpectNear.h"

namespace orv::test {
namespace {

// Steps the orbit camera through scripted frames and compares its angles, distance and position
// with numbers worked out by hand. Tests that need a scene build their own OrbitWorld, whose
// constructor has already run one frame. Scripted touches and tilts take effect with the next
// step; Down, Move and Up queue one touch and step at once, so when two fingers must act in the
// same frame the first is queued by hand. The country moves run on elapsed time, hence their
// explicit frame length.
TEST(OrbitCameraTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // Wrapping applies only beyond a full turn: 200 is not turned into -160, which would clamp to
    // -20, but goes straight to the upper limit 80. -730 gains 360 once, and the wide range lets
    // -370 through.
    const Case cases[] = {
        {-370, -10, 10, -10},  // wrapped to -10, clamped there
        {400, -20, 80, 40},    // wrapped to 40, inside
        {-730, -400, 400, -370},  // one wrap only
        {200, -20, 80, 80},
        {5, -10, 10, 5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(OrbitCameraTest, WithoutATargetItWarnsEveryFrameAndStaysPut) {
    OrbitWorld w;
    w.orbit().target.Reset();
    w.camera().SetPosition({0, 0, -7});
    Log::Clear();
    w.t.Step(3);
    EXPECT_TRUE(Log::Contains("Orbit Camera - No Target Set"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3u);
    ExpectNear(w.camera().position(), {0, 0, -7}, "not moved");
}

TEST(OrbitCameraTest, AHorizontalDragTurnsTheOtherWayOverThePole) {
    // Builds a fresh world per rotation, so the two drags differ only in the camera's starting
    // pitch. The yaw is first read after the touch has begun, leaving just the 100 pixels of
    // movement in the difference.
    const auto yawTurnOfADrag = [](const char* rotation) {
        OrbitWorld w(OrbitScene("", rotation));
        w.Down(0, {600, 300});
        const float before = w.orbit().orbitAngles().y;
        w.Move(0, {700, 300});
        return w.orbit().orbitAngles().y - before;
    };
    EXPECT_GT(yawTurnOfADrag("[0, 0, 0]"), 0) << "upright: a drag to the right raises the yaw";
    EXPECT_LT(yawTurnOfADrag("[180, 0, 0]"), 0) << "upside down: the same drag lowers it";

    // Carried over the pole by a vertical drag, the camera's up turns downward and the sign follows.
    OrbitWorld w(OrbitScene(R"(, "ySpeed": 40)", "[60, 0, 0]"));
    w.Down(0, {600, 300});
    // Drags up in steps of 10 pixels until the camera's up vector points down. The bound on y ends
    // the loop after at most 29 moves, so a camera that stops short fails the assertion below.
    for (int y = 290; w.camera().up().y >= 0 && y > 0; y -= 10) w.Move(0, {600, static_cast<float>(y)});
    ASSERT_LT(w.camera().up().y, 0) << "the drag carries the camera past the pole";
    EXPECT_GT(w.orbit().orbitAngles().x, 90) << "around the globe the pitch is not limited";
    const float before = w.orbit().orbitAngles().y;
    w.Move(0, {900, 0});
    EXPECT_LT(w.orbit().orbitAngles().y - before, 0);
}

TEST(OrbitCameraTest, PinchingByTwentyPixelsWithZoomSpeedFiveTakesOneUnitThenClamps) {
    // The extra field repeats the fixture's distance key, and the later value has to win. From
    // 2.5, one unit of zoom ends at 1.5, inside the limits 1 and 3, so the clamp cannot hide the
    // step.
    OrbitWorld w(OrbitScene(R"(, "distance": 2.5)"));
    w.t.script().At(w.next(), InputEvent::Touch(InputEventKind::TouchDown, 0, {500, 300}));
    w.Down(1, {600, 300});
    // Queued without a step, so both fingers move in one frame. Stepped apart, the spacing would
    // pass through 110 and the previous value would read 110 instead of 100.
    w.t.script().At(w.next(), InputEvent::Touch(InputEventKind::TouchMove, 0, {490, 300}));
    w.Move(1, {610, 300});  // 100 -> 120 pixels apart
    EXPECT_FLOAT_EQ(w.orbit().distance, 1.5f);
    EXPECT_FLOAT_EQ(w.orbit().pinchDistances().x, 120);
    EXPECT_FLOAT_EQ(w.orbit().pinchDistances().y, 100);
    EXPECT_NEAR(Distance(w.camera().position(), {0, 0, 0}), 1.5f, 1e-4f);
    w.t.script().At(w.next(), InputEvent::Touch(InputEventKind::TouchMove, 0, {480, 300}));
    w.Move(1, {620, 300});
    EXPECT_FLOAT_EQ(w.orbit().distance, 1) << "clamped to distanceMin";

    // A third finger leaves the finger distances as they were; lifting to one finger clears them.
    w.Down(2, {100, 100});
    EXPECT_FLOAT_EQ(w.orbit().pinchDistances().x, 140);
    w.Up(2, {100, 100});
    w.Up(1, {620, 300});
    w.t.Step();
    EXPECT_EQ(w.orbit().pinchDistances(), Vec2(0, 0));
}

TEST(OrbitCameraTest, AStillDeviceTurnsNothingAndATiltFromRestTurns) {
    OrbitWorld w;
    const Vec3 start = w.orbit().orbitAngles();
    w.t.script().At(w.next(), InputEvent::Tilt({0, -0.6f, -0.8f}));  // held at an angle, at rest
    w.t.Step(120);
    ExpectNear(w.orbit().orbitAngles(), start, "gravity alone turns nothing");
    w.t.script().At(w.next(), InputEvent::Tilt({0.5f, -0.6f, -0.62f}));  // rolled to the right
    w.t.Step(10);
    EXPECT_GT(w.orbit().orbitAngles().y, start.y + 1) << "rolling the device turns the yaw";

    OrbitWorld desk;  // no sensor: the reading stays zero
    desk.t.Step(60);
    ExpectNear(desk.orbit().orbitAngles(), {0, 0, 0}, "a desktop never tilts");
}

TEST(OrbitCameraTest, AnObstructionHoldsTheCameraInFrontOfItWithoutShrinkingTheDistance) {
    OrbitWorld w(OrbitScene("", "[0, 0, 0]", R"(,
      {"id": 9, "name": "Wall", "position": [0, 0, -6], "components": [{"type": "BoxCollider", "fields": {"size": [4, 4, 1]}}]})"));
    // Thirty frames rather than one: a shortened distance that was stored would feed into the next
    // frame and show up below.
    w.t.Step(30);
    EXPECT_FLOAT_EQ(w.orbit().distance, 10) << "the stored distance does not compound";
    // The wall is 1 deep around z = -6, so its face towards the target is at -5.5. The camera
    // stops 0.1 before it, at -5.4, instead of behind the wall at -10.
    EXPECT_NEAR(w.camera().position().z, -5.5f + 0.1f, 1e-3f) << "in front of the wall, on the target's side";
    w.Object("Wall").SetActive(false);
    w.t.Step();
    EXPECT_NEAR(w.camera().position().z, -10, 1e-3f) << "back at its distance once the way is clear";

    OrbitWorld masked(OrbitScene(R"(, "obstructionLayers": 1)", "[0, 0, 0]", R"(,
      {"id": 9, "name": "Marker", "layer": 8, "position": [0, 0, -6], "components": [{"type": "BoxCollider"}]})"));
    masked.t.Step();
    EXPECT_NEAR(masked.camera().position().z, -10, 1e-3f) << "layers outside the mask do not obstruct";
}

TEST(OrbitCameraTest, AMoveToACountryLastsThreeSecondsThenShowsTheInformation) {
    OrbitWorld w;
    SceneObject& marker = w.Object("Marker");
    w.orbit().tmpTarget = &marker;
    // The move heads for tmpTarget, so that is set first; the angles passed here are the ones the
    // globe turns to.
    w.orbit().TargetChangeSetPos({0, 90, 0});
    EXPECT_EQ(w.orbit().distance, 50);
    w.t.Step(11, 0.25f);  // 2.75 s
    EXPECT_EQ(w.orbit().phase, CAMERAPHASE::TRANSLATE);
    EXPECT_FALSE(w.orbit().BuildingInfo->activeSelf());
    // Worked out after the steps, because the marker is a child of the turning globe and its
    // position and forward change during the move.
    const Vec3 goal = marker.transform().position() + 50.0f * marker.transform().forward();
    EXPECT_GT(Distance(w.camera().position(), goal), 1e-3f) << "not arrived, yet the move ends on time";
    w.t.Step(1, 0.25f);
    EXPECT_EQ(w.orbit().phase, CAMERAPHASE::ORBIT);
    EXPECT_EQ(w.orbit().target.get(), &marker);
    EXPECT_TRUE(w.orbit().BuildingInfo->activeSelf());
    EXPECT_LT(Angle(w.Object("Globe").transform().rotation(), Euler(0, 90, 0)), 1) << "the globe turned";
    w.t.Step();
    EXPECT_NEAR(Distance(w.camera().position(), marker.transform().position()), 50, 1e-3f) << "orbits the marker";
    EXPECT_EQ(w.orbit().yMinLimit, -10);
    EXPECT_EQ(w.orbit().yMaxLimit, 10);

    w.orbit().TargetChangeSetPosForEarth();
    EXPECT_FALSE(w.orbit().BuildingInfo->activeSelf()) << "hidden as the move back starts";
    w.t.Step(12, 0.25f);
    w.t.Step();
    EXPECT_EQ(w.orbit().target.get(), &w.Object("Globe"));
    EXPECT_FALSE(w.orbit().BuildingInfo->activeSelf()) << "arriving at the globe shows nothing";
    EXPECT_LT(Angle(w.Object("Globe").transform().rotation(), kIdentity), 1) << "the globe's first angles";
    EXPECT_NEAR(Distance(w.camera().position(), {0, 0, 0}), 200, 1e-3f);
    EXPECT_EQ(w.orbit().yMinLimit, -10) << "the country limits stay";
}

// With the camera as its own target the vector to look along is zero. Normalising it would divide
// by zero, and a NaN in the rotation could carry over into later frames, so the previous rotation
// has to be kept.
TEST(OrbitCameraTest, ACameraExactlyAtItsTargetKeepsAFiniteRotation) {
    OrbitWorld w;
    const Quat before = w.camera().rotation();
    w.orbit().tmpTarget = &w.Object("Camera");  // the look direction has zero length
    w.orbit().TargetChangeSetPos({0, 0, 0});
    w.t.Step(5);
    const Quat after = w.camera().rotation();
    EXPECT_TRUE(std::isfinite(after.w) && std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    EXPECT_LT(Angle(after, before), 1e-3f) << "no direction to look along: the rotation stays";
}

}  // namespace
}  // namespace orv::test
