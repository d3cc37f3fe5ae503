/*
 * Creates the WebGL2 context and keeps the canvas's drawing buffer matched to its shown size.
 * Create makes the context current before handing the canvas over. FrameSize then measures the
 * element, and the ratio it stores is the one pointer positions are scaled by.
 */
#include "backends/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include "engine/diag/Log.h"

namespace orv {

std::unique_ptr<WebCanvas> WebCanvas::Create(const std::string& selector) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = false;
    canvas->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    // Zero or a negative handle means failure, and the destructor skips those when the half-made
    // canvas is dropped here.
    if (canvas->context_ <= 0) {
        Log::Error("web: no WebGL2 context on ", selector, " (error ", canvas->context_, ")");
        return nullptr;
    }
    emscripten_webgl_make_context_current(canvas->context_);
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

GlProcLoader WebCanvas::Loader() {
    return [](const char* name) { return emscripten_webgl_get_proc_address(name); };
}

double WebCanvas::DeviceRatio() { return emscripten_get_device_pixel_ratio(); }

void WebCanvas::FrameSize(double ratio, int& width, int& height) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    ratio_ = std::max(ratio, 0.25);
    // A canvas shown 390 by 844 at ratio 2 gets 780 by 1688 pixels; one shown with no size still
    // gets 1 by 1.
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
    int bufferWidth = 0, bufferHeight = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &bufferWidth, &bufferHeight);
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it
    // is set only on a change.
    if (bufferWidth != width || bufferHeight != height)
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
}

}  // namespace orv
