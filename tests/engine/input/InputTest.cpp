// The input state of a frame, folded from timed events.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

TEST(Input, ATapThatBeginsAndEndsInOneFrameIsSeenInTwo) {
    test::TestWorld t;
    t.script().At(1, InputEvent::Touch(InputEventKind::TouchDown, 0, {100, 50}));
    t.script().At(1, InputEvent::Touch(InputEventKind::TouchUp, 0, {100, 50}));
    t.Step();
    const Input& in = t->input();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    t.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    t.Step();
    EXPECT_EQ(in.touchCount(), 0);
    in.GetTouch(0);
    EXPECT_TRUE(Log::Contains("Input.GetTouch: index 0 out of range"));
}

TEST(Input, DragsMoveTouchesAndTheMouseAxes) {
    test::TestWorld t;
    t.script().Drag(1, {0, 0}, {100, -40}, 2);
    t.script().At(2, InputEvent::Touch(InputEventKind::TouchDown, 1, {500, 500}));  // a second finger
    t.Step();
    t.Step();
    const Input& in = t->input();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{50, -20}));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    EXPECT_TRUE(in.GetMouseButton(0));
    t.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.mousePosition(), (Vec2{100, -40}));
    t.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Wheel"), 0.0f);
    EXPECT_TRUE(Log::Contains("no axis named 'Wheel'"));
}

TEST(Input, KeysAndAcceleration) {
    test::TestWorld t;
    EXPECT_EQ(t->input().acceleration(), (Vec3{0, 0, 0})) << "no sensor, no reading";
    t.script().Key(1, "Escape");
    t.script().At(1, InputEvent::Tilt({0.5f, 0, -0.8f}));
    t.Step();
    EXPECT_TRUE(t->input().GetKeyDown("Escape"));
    EXPECT_TRUE(t->input().GetKey("Escape"));
    EXPECT_EQ(t->input().acceleration(), (Vec3{0.5f, 0, -0.8f}));
    t.Step();
    EXPECT_FALSE(t->input().GetKeyDown("Escape"));
    EXPECT_TRUE(t->input().GetKeyUp("Escape"));
}

}  // namespace
}  // namespace orv
