#pragma once
// Turns SDL's events into the engine's InputEvents: the left mouse button is touch 0, fingers
// are touches numbered from the lowest free id, positions are drawable pixels from the bottom
// left. Escape (and Android's back key) is "Escape"; closing the window is Quit. Acceleration
// comes from an SDL accelerometer when there is one; without one nothing is reported and the
// engine reads zero. The mouse wheel (a trackpad's pinch arrives as the wheel, or as fingers)
// becomes a two-finger pinch around the pointer: two fingers go down at the first notch, spread
// kWheelPinchPixels per notch away from the user in the following polls, and lift two polls
// after the last notch.

#include <map>
#include <vector>

#include <SDL.h>

#include "engine/input/InputEvent.h"

namespace orv {

class SdlEventPump {
public:
    // `window` sizes the coordinate conversion; it must outlive the pump.
    explicit SdlEventPump(SDL_Window* window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Drains SDL's queue into `out` (appending); call once per frame (the wheel pinch counts polls).
    void Poll(std::vector<InputEvent>& out);

    bool HasAccelerometer() const { return accelerometer_ != nullptr; }

    // Change of the pinch fingers' distance per wheel notch, pixels; their distance at rest.
    static constexpr float kWheelPinchPixels = 40.0f;
    static constexpr float kWheelPinchRest = 200.0f;

private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    Vec2 MousePixels(int x, int y) const;
    Vec2 FingerPixels(float x, float y) const;
    int AssignTouchId(int lowest = 0) const;  // the lowest free touch id from `lowest` up
    void StepWheelPinch(std::vector<InputEvent>& out);

    SDL_Window* window_;
    SDL_Sensor* accelerometer_ = nullptr;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    Vec2 pointer_{};  // last mouse position, pixels
    // The wheel pinch: notches not yet applied, finger ids (-1: no pinch), spread, idle polls.
    float wheelNotches_ = 0;
    int pinchIds_[2] = {-1, -1};
    Vec2 pinchCenter_{};
    float pinchDistance_ = kWheelPinchRest;
    int pinchIdlePolls_ = 0;
};

}  // namespace orv
