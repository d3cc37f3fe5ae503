#pragma once
// The app in a browser page: the same World, component types, AR start on demand and frame
// drawing as the desktop program, on the browser's canvas, input, audio, camera and storage.
// The browser drives the frame loop (one Step per animation frame); the page's loader has put
// the content into /content and the storage folders in place before this starts.

#include <memory>
#include <string>

#include "backends/gl/GlRenderDevice.h"
#include "backends/text/FreeTypeFont.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/WebAudioOutput.h"
#include "backends/web/WebCanvas.h"
#include "backends/web/WebInput.h"
#include "cmd/orvanta/ArStartup.h"
#include "cmd/orvanta/FrameRenderer.h"
#include "cmd/orvanta/FrameTimes.h"
#include "cmd/orvanta/RenderScale.h"
#include "engine/core/World.h"

namespace orv {

struct WebSettings {
    std::string content = "/content";
    std::string scene = "Intro";
    std::string camera;    // "browser" (the default) or "synthetic"
    std::string language;  // empty: the stored choice
};

class WebHost {
public:
    // Null, with the reason in the log, when there is no WebGL2 or the first scene fails.
    static std::unique_ptr<WebHost> Create(const WebSettings& settings);
    ~WebHost();

    // One frame of `dt` seconds.
    void Step(float dt);

    World& world() { return *world_; }
    const FrameTimes& times() const { return times_; }
    // Drawing-buffer pixels per CSS pixel, and the buffer's height, for the page's hooks.
    double pixelRatio() const { return canvas_->pixelRatio(); }
    int height() const { return world_->screen().height; }

private:
    WebHost() = default;

    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<GlRenderDevice> device_;
    std::unique_ptr<FreeTypeFont> font_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<WebInput> input_;
    std::shared_ptr<ArStarter> arStarter_;
    BrowserStorage storage_;
    FrameTimes times_;
    RenderScale renderScale_;  // the canvas's pixels per CSS pixel, from the frame intervals
    double drawRatio_ = 0;     // the ratio drawn at; 0 before the first frame
    std::unique_ptr<World> world_;
    // Stopped first: the page's audio callback uses the world's mixer.
    std::unique_ptr<WebAudioOutput> audio_;
};

}  // namespace orv
