#pragma once
// The page's canvas with a WebGL2 context for the GLES3 renderer. The drawing buffer follows
// the canvas's CSS size times the device pixel ratio, so the picture is sharp on phones.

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

    // Sizes the drawing buffer to the canvas's shown size and gives it, in pixels.
    void FrameSize(int& width, int& height);
    // Drawing-buffer pixels per CSS pixel, as of the last FrameSize.
    double pixelRatio() const { return ratio_; }

private:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}

    std::string selector_;
    int context_ = 0;
    double ratio_ = 1.0;
};

}  // namespace orv
