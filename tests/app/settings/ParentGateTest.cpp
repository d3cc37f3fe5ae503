// The parent gate of the real settings scene: only both pads held together for three seconds
// open it, or on a desktop one pad held with the mouse together with the P key alone; a child's
// tap, a single hold, a hold broken off, one finger sliding across, or keys pressed at random
// does not.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings/ParentGate.h"
#include "engine/core/World.h"
#include "tests/app/settings/SettingsWorld.h"

namespace orv {
namespace {

using test::SettingsWorld;

// Each case plays its gesture in a fresh settings scene and looks at the bands only afterwards.
// The failing gestures last longer in total than three seconds, so a gate that merely counts from
// the first touch would be caught.
TEST(ParentGate, OpensOnlyWhenBothPadsAreHeldTogetherForThreeSeconds) {
    const struct {
        const char* name;
        // Gets the world and the centres of the left and right pads, and moves time on itself
        // through Seconds.
        std::function<void(SettingsWorld&, Vec2, Vec2)> hands;
        bool opens;
    } cases[] = {
        {"taps on both pads", [](SettingsWorld& w, Vec2 l, Vec2 r) {
             // Each hold lasts only 0.1 s, but the 20 rounds span about 4 s, so the time between
             // taps must not count as holding.
             for (int i = 0; i < 20; ++i) {
                 w.Down(1, l);
                 w.Down(2, r);
                 w.Seconds(0.1f);
                 w.Up(1, l);
                 w.Up(2, r);
                 w.Seconds(0.1f);
             }
         }, false},
        {"one pad held long", [](SettingsWorld& w, Vec2 l, Vec2) {
             w.Down(1, l);
             w.Seconds(6);
         }, false},
        {"both held a little under three seconds", [](SettingsWorld& w, Vec2 l, Vec2 r) {
             w.Down(1, l);
             w.Down(2, r);
             w.Seconds(2.8f);
             // Only one pad is let go. With the second that follows, 3.8 s pass since the first
             // press, so the timer must stop as soon as either pad is free.
             w.Up(2, r);
             w.Seconds(1);
         }, false},
        {"both held, one let go halfway, held again for two seconds", [](SettingsWorld& w, Vec2 l, Vec2 r) {
             w.Down(1, l);
             w.Down(2, r);
             // Two holds of 2 s make 4 s together, yet the longest unbroken one is 2 s: the break
             // has to start the count again, not pause it.
             w.Seconds(2);
             w.Up(2, r);
             w.Seconds(0.2f);
             w.Down(2, r);
             w.Seconds(2);
         }, false},
        {"one finger sliding from pad to pad", [](SettingsWorld& w, Vec2 l, Vec2 r) {
             w.Down(1, l);
             // The finger starts on the left pad and odd rounds move it to the right one. It
             // visits both for 4 s but is never on two pads at once.
             for (int i = 1; i <= 40; ++i) {
                 w.Move(1, i % 2 ? r : l);
                 w.Seconds(0.1f);
             }
         }, false},
        {"both held for three seconds", [](SettingsWorld& w, Vec2 l, Vec2 r) {
             w.Down(1, l);
             w.Down(2, r);
             w.Seconds(3.1f);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld w;
        ASSERT_TRUE(w.Start());
        w.t.Step();
        // Checked before the gesture, because a scene that started with the wrong band showing
        // would make the result below meaningless.
        ASSERT_TRUE(w.Shown("Canvas/GateBand"));
        ASSERT_FALSE(w.Shown("Canvas/SettingsBand"));
        c.hands(w, w.Centre("Canvas/GateBand/LeftPad"), w.Centre("Canvas/GateBand/RightPad"));
        w.t.Step();
        EXPECT_EQ(w.Shown("Canvas/SettingsBand"), c.opens);
        EXPECT_EQ(w.Shown("Canvas/GateBand"), !c.opens);
        EXPECT_EQ(w.t->FindComponent<ParentGate>()->opened(), c.opens);
    }
}

// A mouse is one finger: one pad held with it and the P key alone held for three seconds.
TEST(ParentGate, OnADesktopOnePadHeldWithTheMouseAndThePKeyAloneOpenIt) {
    // P counts only when it is the one key down: Space, P and J held for 6 s must fail, although P
    // itself is held twice as long as needed.
    const struct {
        const char* name;
        bool mouseOnPad;
        std::vector<std::string> keys;  // held, in this order
        float seconds;
        bool opens;
    } cases[] = {
        {"the mouse on a pad and P for three seconds", true, {"P"}, 3.1f, true},
        {"the mouse on a pad and P a little under three seconds", true, {"P"}, 2.8f, false},
        {"P held with no pad", false, {"P"}, 6, false},
        {"the mouse on a pad with another key", true, {"A"}, 6, false},
        {"the mouse on a pad with P among other keys", true, {"Space", "P", "J"}, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld w;
        ASSERT_TRUE(w.Start());
        w.t.Step();
        // Pointer 0 plays the mouse here, while the touch cases above use fingers 1 and 2. It
        // stays down to the end of the case.
        if (c.mouseOnPad) w.Down(0, w.Centre("Canvas/GateBand/RightPad"));
        for (const std::string& key : c.keys) w.KeyDown(key);
        w.Seconds(c.seconds);
        // The keys are let go before the check, so an opened gate must also stay open once P is
        // up.
        for (const std::string& key : c.keys) w.KeyUp(key);
        w.t.Step();
        EXPECT_EQ(w.Shown("Canvas/SettingsBand"), c.opens);
        EXPECT_EQ(w.t->FindComponent<ParentGate>()->opened(), c.opens);
    }
}

TEST(ParentGate, TheHomeButtonAndTheBackKeyLeaveWithoutPassingIt) {
    // Neither way out touches a pad, so reaching the menu does not depend on the gate.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        SettingsWorld w;
        ASSERT_TRUE(w.Start());
        w.t.Step();
        if (backKey) w.t.script().Key(w.t->time().frameCount + 1, "Escape");
        else w.t.script().Tap(w.t->time().frameCount + 1, w.Centre("Canvas/HomeButton"));
        // The scene change may take more than one frame, so this steps until Menu is the active
        // scene instead of checking after a fixed count.
        EXPECT_TRUE(w.t.StepUntilReal([&] { return w.t->scenes().activeSceneName() == "Menu"; }));
    }
}

}  // namespace
}  // namespace orv
