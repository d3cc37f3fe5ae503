/*
 * Two factories fill the display in one of two shapes, and the later calls pick their path by
 * whether headless_ is set. A windowed display owns window_ and device_; an offscreen one leaves
 * both null and reaches its window and device through headless_. A factory that fails partway
 * returns null and destroys what it had opened.
 */
#include "cmd/orvanta/AppDisplay.h"

#include <string>

#include "engine/diag/Log.h"

namespace orv {

std::unique_ptr<AppDisplay> AppDisplay::OpenWindow(int width, int height) {
    std::unique_ptr<AppDisplay> display(new AppDisplay());
    display->window_ = SdlWindow::Create({.width = width, .height = height});
    if (!display->window_) return nullptr;
    // With no display SDL may fall back to a driver that shows nothing: that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        Log::Info("window: no display (SDL chose its '", driver, "' video driver)");
        return nullptr;
    }
    display->device_ =
        GlRenderDevice::Create(SdlWindow::Loader(), display->window_->Api(), GlTarget::Window);
    if (!display->device_) return nullptr;
    Log::Info("window: open on the '", driver, "' video driver");
    return display;
}

std::unique_ptr<AppDisplay> AppDisplay::OpenHeadless(int width, int height) {
    std::unique_ptr<AppDisplay> display(new AppDisplay());
    display->headless_ = HeadlessDisplay::Create();
    if (!display->headless_) return nullptr;
    // The hidden window takes the frame's size so input positions convert one to one.
    SDL_SetWindowSize(display->headless_->Window().Handle(), width, height);
    return display;
}

AppDisplay::~AppDisplay() = default;

void AppDisplay::FrameSize(int& width, int& height) const {
    const SdlWindow& shown = headless_ ? headless_->Window() : *window_;
    shown.DrawableSize(width, height);
    // One zero side is enough to replace both: a drawable size of 0 x 720 is dropped whole for the
    // window's own size, so width and height come from the same source.
    if (width <= 0 || height <= 0) shown.WindowSize(width, height);
}

void AppDisplay::Resize(int width, int height) { (headless_ ? headless_->Window() : *window_).Resize(width, height); }

void AppDisplay::Present() {
    if (headless_) headless_->Device().Finish();
    else window_->Present();
}

}  // namespace orv
