#pragma once
// Turns SDL's events into the engine's InputEvents: the left mouse button is touch 0, fingers
// are touches numbered from the lowest free id, positions are drawable pixels from the bottom
// left. Escape (and Android's back key) is "Escape"; closing the window is Quit. Acceleration
// comes from an SDL accelerometer when there is one, else the arrow keys tilt a virtual device.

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

    // Drains SDL's queue into `out` (appending). The first call also reports the resting
    // acceleration when it is emulated.
    void Poll(std::vector<InputEvent>& out);

    bool HasAccelerometer() const { return accelerometer_ != nullptr; }

    // Tilt, in g along x and y, that a held arrow key gives the emulated device.
    static constexpr float kEmulatedTilt = 0.5f;

private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    Vec2 MousePixels(int x, int y) const;
    Vec2 FingerPixels(float x, float y) const;
    int AssignTouchId();
    void EmulateTilt(std::vector<InputEvent>& out);

    SDL_Window* window_;
    SDL_Sensor* accelerometer_ = nullptr;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool reportedTilt_ = false;
    Vec3 tilt_{0, 0, -1};
};

}  // namespace orv
