#pragma once
// The page's canvas with a WebGL2 context for the GLES3 renderer. The drawing buffer follows
// the canvas's CSS size times a ratio the caller picks: the device pixel ratio for a sharp
// picture on phones, or less where the device cannot draw that many pixels in time.

#include <memory>
#include <string>

#include "backends/gl/GlFunctions.h"

namespace orv {

class WebCanvas {
public:
    // Null (logged) when the page has no such canvas or the browser gives no WebGL2.
    static std::unique_ptr<WebCanvas> Create(const std::string& selector = "#canvas");
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    static GlProcLoader Loader();
    const std::string& selector() const { return selector_; }

    // The device's pixels per CSS pixel.
    static double DeviceRatio();
    // Sizes the drawing buffer to the canvas's shown size times `ratio` (at least 0.25) and
    // gives it, in pixels.
    void FrameSize(double ratio, int& width, int& height);
    // Drawing-buffer pixels per CSS pixel, as of the last FrameSize.
    double pixelRatio() const { return ratio_; }

private:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}

    std::string selector_;
    int context_ = 0;
    double ratio_ = 1.0;
};

}  // namespace orv
