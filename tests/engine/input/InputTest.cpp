// The input state of a frame, folded from timed events.

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Scripts touches, drags, keys and tilt by frame number, steps a test world and checks the Input
// state each frame ends with. Frame 1 is the first Step, so events must be queued before the step
// that is to play them. The last test reads the same state from inside FixedUpdate, where an edge
// has to reach exactly one fixed step.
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
    // No touch is left, so index 0 is already out of range; the call is made only for the message
    // it logs.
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
    // The drag covers (100, -40) in two moves, so each move frame carries half of it.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{50, -20}));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    // The mouse axes read a tenth of the frame's movement: 50 gives 5 and -20 gives -2.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    EXPECT_TRUE(in.GetMouseButton(0));
    t.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.mousePosition(), (Vec2{100, -40}));
    t.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
    // An unknown axis reads as zero and leaves a log entry.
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

// Counts the edges a fixed-step handler sees.
class FixedEdgeCounter : public Component {
public:
    // Each true adds one, so an edge seen by two fixed steps would count 2 and a missed one 0.
    void FixedUpdate() override {
        const Input& in = world().input();
        downs += in.GetMouseButtonDown(0);
        ups += in.GetButtonUp("Fire1");
        keys += in.GetKeyDown("Escape");
    }
    int downs = 0, ups = 0, keys = 0;
};

TEST(Input, FixedStepsSeeEachEdgeOnceWhateverTheFrameRate) {
    // Frames shorter than the 0.02 s step run no fixed step on some frames; longer ones run
    // several on one frame.
    for (const float dt : {0.005f, 0.013f, 0.02f, 0.05f, 0.11f}) {
        test::TestWorld t;
        FixedEdgeCounter& counter = t->CreateObject("Counter").AddComponent<FixedEdgeCounter>();
        t.script().Tap(3, {10, 10});
        t.script().Key(5, "Escape");
        // At 0.005 s the tap of frame 3 comes at 0.015 s, before a 0.02 s step is due, so its
        // edges must wait for one; 20 such frames last 0.1 s, enough to reach it.
        t.Step(20, dt);
        EXPECT_EQ(counter.downs, 1) << "frame time " << dt;
        EXPECT_EQ(counter.ups, 1) << "frame time " << dt;
        EXPECT_EQ(counter.keys, 1) << "frame time " << dt;
        EXPECT_FALSE(t->input().GetMouseButtonUp(0));  // outside a fixed step, edges stay per frame
    }
}

}  // namespace
}  // namespace orv
