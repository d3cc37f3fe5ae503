#pragma once
// The renderer without a screen: SDL's offscreen video driver gives an OpenGL ES context with no
// display (Mesa's software rasteriser on a machine without a GPU), and the GL renderer draws into
// its own framebuffer. What it draws is exactly what the windowed app shows.

#include <memory>

#include "backends/gl/GlRenderDevice.h"
#include "backends/sdl/SdlWindow.h"

namespace orv {

class HeadlessDisplay {
public:
    // Empty, with the reason in the log, when no offscreen context can be made.
    static std::unique_ptr<HeadlessDisplay> Create();

    GlRenderDevice& Device() { return *device_; }
    // A hidden window of the offscreen driver; it receives SDL events like a real one.
    SdlWindow& Window() { return *window_; }

private:
    HeadlessDisplay() = default;

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderDevice> device_;  // destroyed before the window's context
};

}  // namespace orv
