#include "backends/headless/HeadlessDisplay.h"

#include <SDL.h>

#include "engine/diag/Log.h"

namespace orv {

std::unique_ptr<HeadlessDisplay> HeadlessDisplay::Create() {
    // Chosen explicitly: left to itself SDL tries Wayland and X11 first and complains.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    std::unique_ptr<HeadlessDisplay> display(new HeadlessDisplay());
    // The renderer draws into its own framebuffer and never into the window's surface, which the
    // driver sizes once, at creation: one pixel keeps its colour and depth buffers from costing
    // megabytes. Resizing the window later changes only the size that input and the frame use.
    display->window_ = SdlWindow::Create({.title = "Orvanta World (headless)",
                                          .width = 1,
                                          .height = 1,
                                          .resizable = false,
                                          .hidden = true,
                                          .vsync = false});
    if (!display->window_) {
        Log::Error("headless: no offscreen OpenGL context");
        return nullptr;
    }
    display->device_ = GlRenderDevice::Create(SdlWindow::Loader(), display->window_->Api(), GlTarget::Offscreen);
    if (!display->device_) return nullptr;
    return display;
}

}  // namespace orv
