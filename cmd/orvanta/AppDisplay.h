#pragma once
// Where the app draws: a window with a GL context, or SDL's offscreen driver (no display
// needed) with the same GL renderer drawing into its own framebuffer. Both have an SDL window,
// so input takes the same path either way.

#include <memory>

#include "backends/gl/GlRenderDevice.h"
#include "backends/headless/HeadlessDisplay.h"
#include "backends/sdl/SdlWindow.h"

namespace orv {

class AppDisplay {
public:
    // Empty, with the reason in the log, when no window or context can be made, or when SDL
    // finds no display and would only draw offscreen.
    static std::unique_ptr<AppDisplay> OpenWindow(int width, int height);
    // Frames of width x height pixels; empty (logged) when no offscreen context can be made.
    static std::unique_ptr<AppDisplay> OpenHeadless(int width, int height);
    ~AppDisplay();

    GlRenderDevice& device() { return headless_ ? headless_->Device() : *device_; }
    SdlWindow& window() { return headless_ ? headless_->Window() : *window_; }
    bool headless() const { return headless_ != nullptr; }

    // The size of the next frame in pixels: the window's drawable size.
    void FrameSize(int& width, int& height) const;
    // The window (or the offscreen frame) takes a new size from the next frame.
    void Resize(int width, int height);
    // Shows the frame (window), or waits until it is drawn (offscreen), so a frame's time
    // includes its rasterising.
    void Present();

private:
    AppDisplay() = default;

    std::unique_ptr<HeadlessDisplay> headless_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderDevice> device_;  // destroyed before the window's context
};

}  // namespace orv
