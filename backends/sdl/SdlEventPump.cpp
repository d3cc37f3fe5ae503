/*
 * Drains SDL's queue once per poll, turning raw events into engine input and appending them to the
 * caller's list. Translation runs first and only adds up wheel movement. The synthetic pinch step
 * then runs once and spends that sum, so the pinch advances by polls rather than by events. Mouse,
 * real fingers and pinch fingers share one set of touch ids, which is why id assignment looks at
 * all three. The last pointer position is kept between events because the pinch opens around it.
 */
#include "backends/sdl/SdlEventPump.h"

#include <algorithm>
#include <cmath>

#include "engine/diag/Log.h"

namespace orv {
namespace {

InputEvent Touch(InputEventKind kind, int id, Vec2 position) {
    InputEvent event;
    event.kind = kind;
    event.touchId = id;
    event.position = position;
    return event;
}

InputEvent Plain(InputEventKind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}

InputEvent Key(InputEventKind kind, const char* name) {
    InputEvent event;
    event.kind = kind;
    event.key = name;
    return event;
}

InputEvent Acceleration(Vec3 acceleration) {
    InputEvent event;
    event.kind = InputEventKind::Acceleration;
    event.acceleration = acceleration;
    return event;
}

}  // namespace

SdlEventPump::SdlEventPump(SDL_Window* window) : window_(window) {
    // Sensors are optional: when the subsystem does not start, the pump still works and
    // accelerometer_ stays null.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        // The assignment sits inside the condition so that an accelerometer that fails to open
        // leaves null and the search goes on to the next sensor.
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (accelerometer_ = SDL_SensorOpen(i))) break;
    }
    if (!accelerometer_) Log::Info("input: no accelerometer; the device reads no tilt");
}

SdlEventPump::~SdlEventPump() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlEventPump::Poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
    // Runs after the queue is empty, so a notch read in this poll can already put the pinch
    // fingers down.
    StepWheelPinch(out);
}

void SdlEventPump::StepWheelPinch(std::vector<InputEvent>& out) {
    // Emits one event per finger, half the distance to each side of the centre on a horizontal
    // line. At the rest distance of 200 the fingers sit 100 pixels left and right of it.
    const auto fingers = [&](InputEventKind kind) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -0.5f : 0.5f;
            out.push_back(Touch(kind, pinchIds_[side], pinchCenter_ + Vec2{sign * pinchDistance_, 0}));
        }
    };
    if (pinchIds_[0] < 0) {
        // Notches in opposite directions within one poll cancel to 0 and start no pinch. When a
        // pinch does start, the sum is left uncleared here so that the next poll applies it as a
        // move.
        if (wheelNotches_ == 0) return;
        // The fingers go down first; they move from the next poll on, so the move is seen as one.
        pinchCenter_ = pointer_;
        pinchDistance_ = kWheelPinchRest;
        // Never touch 0: that would also press the pointer where the first finger sits.
        pinchIds_[0] = AssignTouchId(1);
        // The first id is already stored, so this search skips it. With nothing else pressed the
        // pair becomes 1 and 2.
        pinchIds_[1] = AssignTouchId(1);
        pinchIdlePolls_ = 0;
        fingers(InputEventKind::TouchDown);
        return;
    }
    if (wheelNotches_ != 0) {
        // One notch away from the user widens 200 to 240. Five notches back would reach 0, and the
        // floor of 1 keeps the fingers from meeting or crossing.
        pinchDistance_ = std::max(1.0f, pinchDistance_ + wheelNotches_ * kWheelPinchPixels);
        wheelNotches_ = 0;
        pinchIdlePolls_ = 0;
        fingers(InputEventKind::TouchMove);
    } else if (++pinchIdlePolls_ >= 2) {
        // The first poll without notches only counts; the second lifts the fingers where they last
        // were and frees both ids. A new notch in between resets the count and continues the same
        // pinch.
        fingers(InputEventKind::TouchUp);
        pinchIds_[0] = pinchIds_[1] = -1;
    }
}

// Scales window points to drawable pixels and flips y to count from the bottom. With a 1280x720
// window on a 2560x1440 drawable, the top-left point (0, 0) becomes (0, 1439).
Vec2 SdlEventPump::MousePixels(int x, int y) const {
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
    // Without a usable drawable size the window size stands in, which makes both scales 1.
    if (pixelWidth <= 0 || pixelHeight <= 0) SDL_GetWindowSize(window_, &pixelWidth, &pixelHeight);
    const float sx = static_cast<float>(pixelWidth) / std::max(windowWidth, 1);
    const float sy = static_cast<float>(pixelHeight) / std::max(windowHeight, 1);
    return {x * sx, static_cast<float>(pixelHeight - 1) - y * sy};
}

// SDL gives finger positions as fractions of the window, so they scale directly by the drawable
// size. On a height of 1440, y = 0.5 becomes 1439 - 720 = 719.
Vec2 SdlEventPump::FingerPixels(float x, float y) const {
    int width = 1, height = 1;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
    return {x * width, static_cast<float>(height - 1) - y * height};
}

int SdlEventPump::AssignTouchId(int lowest) const {
    // Id 0 belongs to the mouse while its button is held, so the search starts at 1 then;
    // otherwise a finger may take 0. Unused pinch slots hold -1 and match no candidate.
    for (int id = std::max(lowest, mouseDown_ ? 1 : 0);; ++id) {
        bool used = id == pinchIds_[0] || id == pinchIds_[1];
        for (const auto& [finger, touch] : fingers_) used = used || touch == id;
        if (!used) return id;
    }
}

void SdlEventPump::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(Plain(InputEventKind::Quit));
            break;

        // Mouse events that SDL makes up from touches would repeat the finger events.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Drops a press or release that does not change the known state, so touch 0 gets no
            // second down and no up without a down.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            pointer_ = MousePixels(event.button.x, event.button.y);
            out.push_back(Touch(down ? InputEventKind::TouchDown : InputEventKind::TouchUp, 0, pointer_));
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // The position is stored even with no button held, because a wheel pinch opens where
            // the pointer hovers.
            pointer_ = MousePixels(event.motion.x, event.motion.y);
            if (!mouseDown_) break;
            out.push_back(Touch(InputEventKind::TouchMove, 0, pointer_));
            break;

        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped device reports the opposite sign, so it is negated back. Several wheel
            // events in one poll add up here.
            wheelNotches_ += static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                               : event.wheel.y);
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse check: touches that SDL makes up from the mouse would
            // repeat the mouse events.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Vec2 position = FingerPixels(event.tfinger.x, event.tfinger.y);
            auto found = fingers_.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A finger already down keeps its id; a second down would otherwise give it a new
                // one and leave the old touch without an up.
                if (found != fingers_.end()) break;
                const int id = AssignTouchId();
                fingers_[event.tfinger.fingerId] = id;
                out.push_back(Touch(InputEventKind::TouchDown, id, position));
            } else if (found != fingers_.end()) {
                const bool up = event.type == SDL_FINGERUP;
                out.push_back(Touch(up ? InputEventKind::TouchUp : InputEventKind::TouchMove, found->second, position));
                // The id becomes free only after its up event has been queued. Motion or release
                // of a finger not in the map is ignored.
                if (up) fingers_.erase(found);
            }
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key yields one KeyDown.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            const char* name = key == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(key);
            // SDL gives an empty name for keys it cannot name; those produce no event.
            if (!name || !*name) break;
            out.push_back(Key(down ? InputEventKind::KeyDown : InputEventKind::KeyUp, name));
            break;
        }

        case SDL_SENSORUPDATE:
            // SDL reports m/s^2 pointing away from the earth; the engine wants g pointing down,
            // so a phone lying face up reads (0, 0, -1).
            if (accelerometer_ && event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                const float* d = event.sensor.data;
                out.push_back(Acceleration(Vec3{-d[0], -d[1], -d[2]} / SDL_STANDARD_GRAVITY));
            }
            break;

        default:
            break;
    }
}

}  // namespace orv
