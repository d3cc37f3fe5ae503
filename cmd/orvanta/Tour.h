#pragma once
// A walk through the app as a new user takes it: the default offscreen run. Each step does
// what a user does (a press, the back key), waits for the screen that it leads to, lets it
// settle, writes a screenshot "NN-<step>.png" and logs "Tour: NN <step>". After the last step,
// or a step whose screen does not come, it writes the contact sheet of every screenshot
// ("contact-sheet.png") and the run ends.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Image.h"

namespace orv {

class RenderDevice;

// What a step can do, as a user: the input goes through the app's own input path.
class TourUser {
public:
    TourUser(World& world, ScriptedInput& input) : world_(world), input_(input) {}

    // Taps the centre of the UI element at `path`; false (logged) when it is not on screen.
    bool Press(std::string_view path);
    // Taps where the main camera sees the object at `path` (a touch box on the poster).
    bool PressInScene(std::string_view path);
    void Back();

    World& world() { return world_; }

private:
    World& world_;
    ScriptedInput& input_;
};

struct TourStep {
    std::string name;                           // short, in the log and the file name
    std::function<bool(TourUser&)> act;         // empty: only waits; false: the step fails
    std::function<bool(World&)> arrived;        // the screen the step leads to is up
    int settleFrames = 40;                      // frames between arriving and the screenshot
    int maxFrames = 1200;                       // frames to wait for arriving
    // > 0: act again after this many frames without arriving (a press on a moving camera
    // picture can miss; a failed act is tried again too). 0: act once.
    int retryEvery = 0;
};

// The app's walk (TourSteps.cpp). `language` is the button the tour presses on the language
// question: "Korean" or "English".
std::vector<TourStep> AppTour(const std::string& language);

class Tour {
public:
    Tour(std::vector<TourStep> steps, std::filesystem::path folder);

    // Called with each screenshot as it is taken, while its frame's world is still current.
    using ShotObserver = std::function<void(const std::string& label, World& world, const Image& shot)>;
    void Observe(ShotObserver observer) { observer_ = std::move(observer); }

    // Once a frame, after the frame has been drawn.
    void AfterFrame(World& world, ScriptedInput& input, RenderDevice& device);
    bool finished() const { return finished_; }
    // Finished after its last step arrived, not stopped at a step whose screen did not come.
    bool complete() const { return finished_ && done_.size() == steps_.size(); }
    // The steps that arrived, in order.
    const std::vector<std::string>& done() const { return done_; }
    const std::filesystem::path& contactSheet() const { return sheet_; }

private:
    enum class Phase { Act, Wait, Settle };

    void Shoot(World& world, RenderDevice& device, const std::string& label);
    void Finish();

    std::vector<TourStep> steps_;
    std::filesystem::path folder_;
    std::size_t current_ = 0;
    Phase phase_ = Phase::Act;
    int frames_ = 0;
    bool finished_ = false;
    std::vector<std::string> done_;
    std::vector<Image> shots_;
    std::filesystem::path sheet_;
    ShotObserver observer_;
};

}  // namespace orv
