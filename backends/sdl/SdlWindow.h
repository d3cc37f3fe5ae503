#pragma once
// A window with an OpenGL context: OpenGL ES 3.0 when the driver offers it, otherwise desktop
// GL 3.3 core. High-DPI aware: the drawable size (pixels) may exceed the window size (points).

#include <memory>
#include <string>

#include <SDL.h>

#include "backends/gl/GlFunctions.h"

namespace orv {

struct WindowSettings {
    std::string title = "Orvanta World";
    int width = 1280;  // points; swap width and height for portrait
    int height = 720;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class SdlWindow {
public:
    // Empty, with SDL's reason in the log, when no window or context can be made.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    GlApi Api() const { return api_; }
    static GlProcLoader Loader();

    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // New size in points, as when the user drags the window edge or turns the device.
    void Resize(int width, int height);
    void Present();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlApi api_ = GlApi::Es3;
};

}  // namespace orv
