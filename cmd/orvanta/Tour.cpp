/*
 * Plays a list of steps against the running app, one phase at a time: act, wait for the arrival
 * test, then settle and take a picture. AfterFrame drives it and keeps its place between calls in
 * current_, phase_ and frames_. TourUser turns a path into a screen point and queues the tap or
 * key. Shoot collects the pictures that Finish joins into the contact sheet, so Finish comes last.
 */
#include "cmd/orvanta/Tour.h"

#include <cstdio>
#include <system_error>

#include "backends/headless/PngWriter.h"
#include "cmd/orvanta/ContactSheet.h"
#include "cmd/orvanta/ScreenPoint.h"
#include "engine/diag/Log.h"
#include "engine/render/RenderDevice.h"

namespace orv {
namespace {

// Frames after an action before arriving counts: the press itself takes two.
constexpr int kActionFrames = 3;

}  // namespace

bool TourUser::Press(std::string_view path) {
    const std::optional<Vec2> centre = UiElementCentre(world_, path);
    if (!centre) {
        Log::Error("Tour: nothing to press at ", std::string(path));
        return false;
    }
    // The current frame has been drawn already, so the tap is set for the next one.
    input_.Tap(world_.time().frameCount + 1, *centre);
    return true;
}

bool TourUser::PressInScene(std::string_view path) {
    const std::optional<Vec2> screen = SceneObjectOnScreen(world_, path);
    if (!screen) {
        Log::Error("Tour: nothing to press at ", std::string(path), world_.Find(path) ? " (no camera)" : "");
        return false;
    }
    input_.Tap(world_.time().frameCount + 1, *screen);
    return true;
}

void TourUser::Back() { input_.Key(world_.time().frameCount + 1, "Escape"); }

Tour::Tour(std::vector<TourStep> steps, std::filesystem::path folder)
    : steps_(std::move(steps)), folder_(std::move(folder)) {}

void Tour::AfterFrame(World& world, ScriptedInput& input, RenderDevice& device) {
    if (finished_) return;
    if (current_ >= steps_.size()) return Finish();
    const TourStep& step = steps_[current_];
    char label[96];
    // The first step, intro, gives "01-intro"; a label over 95 characters is cut.
    std::snprintf(label, sizeof label, "%02zu-%s", current_ + 1, step.name.c_str());
    switch (phase_) {
        case Phase::Act: {
            TourUser user(world, input);
            // A failed act ends the tour only when retryEvery is 0; otherwise Wait repeats it.
            if (step.act && !step.act(user) && step.retryEvery <= 0) {
                Log::Error("Tour: ", label, " could not be done; the tour ends here");
                Shoot(world, device, label);
                return Finish();
            }
            phase_ = Phase::Wait;
            frames_ = 0;
            return;
        }
        case Phase::Wait:
            // Arrival is tested first, from the fourth waiting frame on. With retryEvery 60 and
            // maxFrames 1200 the act repeats at frames 60, 120 and so on up to 1140, and the tour
            // gives up at frame 1201.
            if (++frames_ > kActionFrames && step.arrived(world)) {
                phase_ = Phase::Settle;
                frames_ = 0;
            } else if (step.retryEvery > 0 && step.act && frames_ % step.retryEvery == 0 && frames_ < step.maxFrames) {
                TourUser user(world, input);
                step.act(user);
            } else if (frames_ > step.maxFrames) {
                Log::Error("Tour: ", label, " did not come within ", step.maxFrames, " frames; the tour ends here");
                Shoot(world, device, label);
                return Finish();
            }
            return;
        case Phase::Settle:
            if (++frames_ < step.settleFrames) return;
            Shoot(world, device, label);
            Log::Info("Tour: ", label, " at frame ", world.time().frameCount);
            // Only here does a step count as done, so one that timed out has a picture but leaves
            // complete() false.
            done_.push_back(step.name);
            ++current_;
            phase_ = Phase::Act;
            return;
    }
}

void Tour::Shoot(World& world, RenderDevice& device, const std::string& label) {
    Image shot = device.ReadPixels();
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !WritePng((folder_ / (label + ".png")).string(), shot))
        Log::Error("Tour: the screenshot ", label, " could not be written to ", folder_.string());
    // A failed write is only logged. The observer must get the picture before it is moved into
    // shots_.
    if (observer_) observer_(label, world, shot);
    shots_.push_back(std::move(shot));
}

void Tour::Finish() {
    finished_ = true;
    const Image sheet = MakeContactSheet(shots_);
    const std::filesystem::path file = folder_ / "contact-sheet.png";
    // sheet_ stays empty when there was no picture or the write failed.
    if (!sheet.Empty() && WritePng(file.string(), sheet)) sheet_ = file;
    Log::Info("Tour: ", done_.size(), " of ", steps_.size(), " steps; contact sheet ",
              sheet_.empty() ? std::string("not written") : sheet_.string());
}

}  // namespace orv
