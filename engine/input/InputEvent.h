#pragma once
// One raw input happening, as a platform backend or a script reports it. The engine's
// Input state folds a frame's events into touches, buttons, axes and acceleration.

#include <cstdint>
#include <string>

#include "engine/math/Vec.h"

namespace orv {

enum class InputEventKind : std::uint8_t {
    TouchDown,     // a finger (or the mouse as touch 0) touches the screen at `position`
    TouchMove,     // it moves to `position`
    TouchUp,       // it lifts at `position`
    KeyDown,       // `key` is pressed ("Escape" is the back button)
    KeyUp,
    Acceleration,  // the device's acceleration in g, in `acceleration`
    Quit,          // the user closes the window
};

struct InputEvent {
    InputEventKind kind = InputEventKind::TouchDown;
    int touchId = 0;       // 0 is the mouse or the first finger
    Vec2 position{};       // screen pixels, origin bottom-left, +y up
    std::string key;       // key name for KeyDown/KeyUp: "Escape", "Left", "Right", "Up", "Down", letters
    Vec3 acceleration{};

    static InputEvent Touch(InputEventKind kind, int id, Vec2 at) { return {kind, id, at, {}, {}}; }
    static InputEvent Key(InputEventKind kind, std::string name) { return {kind, 0, {}, std::move(name), {}}; }
    static InputEvent Tilt(Vec3 g) { return {InputEventKind::Acceleration, 0, {}, {}, g}; }
};

}  // namespace orv
