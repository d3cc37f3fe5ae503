// Synthetic SDL events (SDL_PushEvent) through the pump, in a hidden window of SDL's offscreen
// driver: 200 x 100 pixels, so a window point (x, y) is the touch position (x, 99 - y).

#include <gtest/gtest.h>

#include <cmath>

#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The driver is fixed when SDL's video starts, so the hint has to come before the window
        // is created.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        window = SdlWindow::Create({.width = 200, .height = 100, .hidden = true, .vsync = false});
        ASSERT_TRUE(window);
        pump = std::make_unique<SdlEventPump>(window->Handle());
        Poll();  // window events
    }

    // Motion and button events use different members of the SDL_Event union, so each fills its
    // own. The default `which` of 0 stands for an ordinary mouse rather than one SDL derives from
    // touches.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
    // mouse's pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    // Starts from an empty list, so a test sees only what this one poll produced; state such as
    // held buttons stays in the pump between calls.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        pump->Poll(events);
        return events;
    }

    // Declared before the pump, so it is destroyed after it: the pump was built on this window's
    // handle.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlEventPump> pump;
};

struct Touch {
    InputEventKind kind;
    int id;
    Vec2 position;
};

// The size check comes first because the loop indexes both lists. A failed ASSERT leaves only this
// helper, not the calling test, which goes on to its next line.
void ExpectTouches(const std::vector<InputEvent>& events, const std::vector<Touch>& expected) {
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].touchId, expected[i].id);
        EXPECT_FLOAT_EQ(events[i].position.x, expected[i].position.x);
        EXPECT_FLOAT_EQ(events[i].position.y, expected[i].position.y);
    }
}

TEST_F(SdlEventPumpTest, AClickIsTouchZeroDownAndUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);
    // Window y counts down from the top and touch y counts up from the bottom: 99 - 20 = 79.
    ExpectTouches(Poll(), {{InputEventKind::TouchDown, 0, {10, 79}}, {InputEventKind::TouchUp, 0, {10, 79}}});
}

TEST_F(SdlEventPumpTest, ADragMovesTouchZeroOnlyWhileTheButtonIsHeld) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering: no touch
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 50);
    Mouse(SDL_MOUSEMOTION, 60, 50);
    Mouse(SDL_MOUSEMOTION, 110, 40);
    Mouse(SDL_MOUSEBUTTONUP, 110, 40);
    Mouse(SDL_MOUSEMOTION, 150, 40);
    // Six mouse events give four touches: the motions before the press and after the release are
    // dropped.
    ExpectTouches(Poll(), {{InputEventKind::TouchDown, 0, {10, 49}},
                           {InputEventKind::TouchMove, 0, {60, 49}},
                           {InputEventKind::TouchMove, 0, {110, 59}},
                           {InputEventKind::TouchUp, 0, {110, 59}}});
}

TEST_F(SdlEventPumpTest, APinchIsTwoTouchesWithTheirOwnIds) {
    // 0.25 of 200 pixels is x = 50, and 0.5 of 100 is window y 50, which flips to 49. SDL's finger
    // ids 70 and 90 come out as the touch ids 0 and 1, in order of landing.
    Finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 90, 0.75f, 0.5f);
    Finger(SDL_FINGERMOTION, 70, 0.1f, 0.5f);
    Finger(SDL_FINGERMOTION, 90, 0.9f, 0.5f);
    Finger(SDL_FINGERUP, 70, 0.1f, 0.5f);
    Finger(SDL_FINGERUP, 90, 0.9f, 0.5f);
    ExpectTouches(Poll(), {{InputEventKind::TouchDown, 0, {50, 49}},
                           {InputEventKind::TouchDown, 1, {150, 49}},
                           {InputEventKind::TouchMove, 0, {20, 49}},
                           {InputEventKind::TouchMove, 1, {180, 49}},
                           {InputEventKind::TouchUp, 0, {20, 49}},
                           {InputEventKind::TouchUp, 1, {180, 49}}});

    // Freed ids are given out again from the lowest.
    Finger(SDL_FINGERDOWN, 33, 0.5f, 0.0f);
    // The top edge of the window, y = 0, is touch y 99.
    ExpectTouches(Poll(), {{InputEventKind::TouchDown, 0, {100, 99}}});
}

TEST_F(SdlEventPumpTest, TouchesAreNotRepeatedAsMouseEvents) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from a finger. Letting them through
    // would count the same press twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 100, 50, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(Poll().size(), 1u);
}

TEST_F(SdlEventPumpTest, KeysQuitAndTheBackButton) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Key(SDL_KEYDOWN, SDLK_a);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<InputEvent> events = Poll();
    // Six events go in and five come out, as the auto-repeat is swallowed. The indexes below rely
    // on this.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputEventKind::KeyDown);
    EXPECT_EQ(events[0].key, "Escape");
    EXPECT_EQ(events[1].kind, InputEventKind::KeyUp);
    // The Android back button arrives under the same name as the Escape key, so users of the
    // events need to handle only one.
    EXPECT_EQ(events[2].key, "Escape");
    EXPECT_EQ(events[3].key, "A");
    EXPECT_EQ(events[4].kind, InputEventKind::Quit);
}

TEST_F(SdlEventPumpTest, WithoutASensorNothingTiltsNotEvenTheArrowKeys) {
    if (pump->HasAccelerometer()) GTEST_SKIP() << "this machine has an accelerometer";
    pump = std::make_unique<SdlEventPump>(window->Handle());
    Key(SDL_KEYDOWN, SDLK_LEFT);
    Key(SDL_KEYUP, SDLK_LEFT);
    for (const InputEvent& e : Poll()) EXPECT_NE(e.kind, InputEventKind::Acceleration);
}

TEST_F(SdlEventPumpTest, TheWheelPinchesTwoFingersAroundThePointer) {
    // The event carries notches but no position, so the centre has to come from the last mouse
    // motion. Positive notches turn away from the user.
    const auto wheel = [](int notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = notches;
        SDL_PushEvent(&event);
    };
    const float rest = SdlEventPump::kWheelPinchRest, step = SdlEventPump::kWheelPinchPixels;
    Mouse(SDL_MOUSEMOTION, 100, 50);  // the pointer, hovering, is the pinch's centre (100, 49)
    wheel(1);
    // The first poll only puts the fingers down, `rest` pixels apart and centred on the pointer.
    // Its notch is not lost: it is counted in the next move.
    ExpectTouches(Poll(), {{InputEventKind::TouchDown, 1, {100 - rest / 2, 49}},
                           {InputEventKind::TouchDown, 2, {100 + rest / 2, 49}}});
    wheel(2);  // notches since the fingers went down, and these, spread them
    // One notch from before plus two now make three steps. Each finger moves by half of the added
    // gap, which keeps the centre still.
    ExpectTouches(Poll(), {{InputEventKind::TouchMove, 1, {100 - (rest + 3 * step) / 2, 49}},
                           {InputEventKind::TouchMove, 2, {100 + (rest + 3 * step) / 2, 49}}});
    wheel(-1);  // toward the user: the fingers come closer
    ExpectTouches(Poll(), {{InputEventKind::TouchMove, 1, {100 - (rest + 2 * step) / 2, 49}},
                           {InputEventKind::TouchMove, 2, {100 + (rest + 2 * step) / 2, 49}}});
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.0f);  // a real finger meanwhile takes a free id
    // The pinch holds ids 1 and 2, so 0 is the lowest free id. This poll has no wheel event, yet
    // the pinch stays down.
    ExpectTouches(Poll(), {{InputEventKind::TouchDown, 0, {100, 99}}});
    // The second poll in a row without a wheel event lifts both fingers, where they last stood.
    ExpectTouches(Poll(), {{InputEventKind::TouchUp, 1, {100 - (rest + 2 * step) / 2, 49}},
                           {InputEventKind::TouchUp, 2, {100 + (rest + 2 * step) / 2, 49}}});
    EXPECT_TRUE(Poll().empty()) << "the pinch has ended";
}

}  // namespace
}  // namespace orv
