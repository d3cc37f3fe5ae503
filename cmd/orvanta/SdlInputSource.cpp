/*
 * Feeds a script's input through SDL's own event queue, so that scripted and real input reach the
 * program by the same pump. Each poll takes the script's events for the frame, converts them to
 * SDL events and pushes them, then lets the pump read the queue. Acceleration skips the queue and
 * is appended to the output directly. The helpers undo the pump's conversion, since the script
 * speaks in screen pixels with the origin at the bottom while SDL counts from the top.
 */
#include "cmd/orvanta/SdlInputSource.h"

#include <algorithm>
#include <cmath>

#include "cmd/orvanta/InputScript.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

struct Sizes {
    int windowWidth = 1, windowHeight = 1;  // points
    int pixelWidth = 1, pixelHeight = 1;    // drawable pixels
};

// Falls back to the window size when there is no usable drawable size, and raises each value to at
// least 1 because the conversions below divide by them.
Sizes SizesOf(SDL_Window* window) {
    Sizes s;
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    SDL_GL_GetDrawableSize(window, &s.pixelWidth, &s.pixelHeight);
    if (s.pixelWidth <= 0 || s.pixelHeight <= 0) SDL_GetWindowSize(window, &s.pixelWidth, &s.pixelHeight);
    s.windowWidth = std::max(s.windowWidth, 1);
    s.windowHeight = std::max(s.windowHeight, 1);
    s.pixelWidth = std::max(s.pixelWidth, 1);
    s.pixelHeight = std::max(s.pixelHeight, 1);
    return s;
}

// Inverse of the pump's conversion: screen pixels (bottom-left origin) to window points.
SDL_Point WindowPoint(const Sizes& s, Vec2 screen) {
    // With an 800x600 window and a 1600x1200 drawable both factors are 2, so screen (400, 199)
    // becomes x 200 and y (1199 - 199) / 2 = 500. The -1 makes pixel row 0 the last row counted
    // from the top.
    const float sx = static_cast<float>(s.pixelWidth) / static_cast<float>(s.windowWidth);
    const float sy = static_cast<float>(s.pixelHeight) / static_cast<float>(s.windowHeight);
    return {static_cast<int>(std::lround(screen.x / sx)),
            static_cast<int>(std::lround((static_cast<float>(s.pixelHeight - 1) - screen.y) / sy))};
}

// Screen pixels to the 0..1 window fractions of a finger event.
Vec2 FingerFraction(const Sizes& s, Vec2 screen) {
    return {screen.x / static_cast<float>(s.pixelWidth),
            (static_cast<float>(s.pixelHeight - 1) - screen.y) / static_cast<float>(s.pixelHeight)};
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window, std::optional<ScriptedInput> script)
    : window_(window), pump_(window), script_(std::move(script)) {}

// The scripted events must be pushed before pump_.Poll, so that they are already waiting in the
// queue when it reads. Acceleration follows the pump's events in `out`, whatever its place in the
// script.
void SdlInputSource::Poll(int frame, float time, std::vector<InputEvent>& out) {
    std::vector<InputEvent> scripted;
    if (script_) script_->Poll(frame, time, scripted);
    std::vector<InputEvent> direct;
    for (const InputEvent& event : scripted) {
        if (event.kind == InputEventKind::Acceleration) direct.push_back(event);
        else PushToSdl(event);
    }
    pump_.Poll(out);
    out.insert(out.end(), direct.begin(), direct.end());
}

void SdlInputSource::PushToSdl(const InputEvent& event) {
    // Read anew for each event, so a resized window is converted with its current size.
    const Sizes sizes = SizesOf(window_);
    SDL_Event sdl{};
    const bool mouse = event.touchId == InputScriptTouches::kMouse;
    switch (event.kind) {
        case InputEventKind::TouchDown:
        case InputEventKind::TouchUp:
        case InputEventKind::TouchMove:
            if (mouse) {
                const SDL_Point at = WindowPoint(sizes, event.position);
                if (event.kind == InputEventKind::TouchMove) {
                    sdl.type = SDL_MOUSEMOTION;
                    sdl.motion.windowID = SDL_GetWindowID(window_);
                    // Marks the left button as held, so the motion reads as a drag.
                    sdl.motion.state = SDL_BUTTON_LMASK;
                    sdl.motion.x = at.x;
                    sdl.motion.y = at.y;
                } else {
                    const bool down = event.kind == InputEventKind::TouchDown;
                    sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                    sdl.button.windowID = SDL_GetWindowID(window_);
                    sdl.button.button = SDL_BUTTON_LEFT;
                    sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                    sdl.button.clicks = 1;
                    sdl.button.x = at.x;
                    sdl.button.y = at.y;
                }
            } else {
                const Vec2 at = FingerFraction(sizes, event.position);
                sdl.type = event.kind == InputEventKind::TouchDown ? SDL_FINGERDOWN
                           : event.kind == InputEventKind::TouchUp ? SDL_FINGERUP
                                                                   : SDL_FINGERMOTION;
                // All scripted fingers share one touch device; fingerId alone tells the two of a
                // pinch apart.
                sdl.tfinger.touchId = 1;
                sdl.tfinger.fingerId = event.touchId;
                sdl.tfinger.x = at.x;
                sdl.tfinger.y = at.y;
                sdl.tfinger.pressure = 1;
                sdl.tfinger.windowID = SDL_GetWindowID(window_);
            }
            break;
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            sdl.type = event.kind == InputEventKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            sdl.key.windowID = SDL_GetWindowID(window_);
            sdl.key.state = event.kind == InputEventKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            // SDL gives SDLK_UNKNOWN for a name it does not know, and the event is pushed with
            // that key.
            sdl.key.keysym.sym = SDL_GetKeyFromName(event.key.c_str());
            sdl.key.keysym.scancode = SDL_GetScancodeFromKey(sdl.key.keysym.sym);
            break;
        case InputEventKind::Quit:
            sdl.type = SDL_QUIT;
            break;
        case InputEventKind::Acceleration:
            return;
    }
    // SDL copies the event, so the local may go out of scope. Only a negative result is an error;
    // 0 means that an event filter dropped it.
    if (SDL_PushEvent(&sdl) < 0) Log::Error("script: SDL refused an input event: ", SDL_GetError());
}

}  // namespace orv
