#pragma once
// The running app: a World on the real backends. It opens a window (or renders offscreen),
// loads the first scene, and steps the frame loop with SDL input (and a script's), the
// frame's drawing at the world's render step, screenshots, and frame timing.

#include <chrono>
#include <memory>
#include <string>

#include "cmd/orvanta/AppAudio.h"
#include "cmd/orvanta/AppDisplay.h"
#include "cmd/orvanta/ArStartup.h"
#include "cmd/orvanta/FrameRenderer.h"
#include "cmd/orvanta/FrameTimes.h"
#include "cmd/orvanta/Options.h"
#include "cmd/orvanta/ScreenshotWriter.h"
#include "cmd/orvanta/SdlInputSource.h"
#include "cmd/orvanta/Tour.h"
#include "backends/text/FreeTypeFont.h"
#include "engine/core/World.h"

namespace orv {

class AppHost {
public:
    // Frames of an offscreen run when neither --frames nor a --script with events gives them
    // (a script runs until its last event has played).
    static constexpr int kHeadlessDefaultFrames = 300;
    // The exit code of a tour that stopped before its last step.
    static constexpr int kTourStoppedExitCode = 3;
    // A safety stop for a tour that hangs between its steps' own limits.
    static constexpr int kTourFrameLimit = 20000;

    // Empty, with the reason in the log, when nothing can be drawn on or the first scene does
    // not load. Without --headless it opens a window, and renders offscreen when none opens.
    static std::unique_ptr<AppHost> Create(const Options& options);
    ~AppHost();

    // One frame. False once the run is over: the frame limit is reached or quit was asked.
    bool Step();
    // Steps until the run is over, then logs the summary. Returns the exit code: 0, or
    // kTourStoppedExitCode when a tour stopped before its last step.
    int Run();

    bool finished() const;
    World& world() { return *world_; }
    bool headless() const { return display_->headless(); }
    // A new window or offscreen frame size from the next frame on: a device turned, a window
    // dragged larger.
    void Resize(int width, int height) { display_->Resize(width, height); }
    int screenshotsWritten() const { return screenshots_.written(); }
    // Starts AR when a scene needs it; tests await its worker.
    ArStarter& arStarter() { return *arStarter_; }
    // The tour of a --tour run, or null.
    Tour* tour() { return tour_.get(); }
    // "frames N, simulated T s, scene S, objects K, frame mean M ms, p95 P ms, worst W ms"
    std::string Summary() const;

private:
    explicit AppHost(const Options& options);
    float NextDelta();
    void RenderFrame();

    Options options_;
    int frameLimit_ = -1;  // -1: until quit
    std::unique_ptr<AppDisplay> display_;
    std::unique_ptr<FreeTypeFont> font_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<SdlInputSource> input_;
    std::unique_ptr<AppAudio> audio_;
    ScreenshotWriter screenshots_;
    std::unique_ptr<Tour> tour_;
    std::shared_ptr<ArStarter> arStarter_;
    FrameTimes times_;
    std::chrono::steady_clock::time_point lastFrame_{};
    // Destroyed first (after the audio thread stops): its objects and systems may use
    // everything above.
    std::unique_ptr<World> world_;
};

}  // namespace orv
