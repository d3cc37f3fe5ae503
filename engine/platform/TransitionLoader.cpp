/*
 * Runs a scene change as a small state machine, advanced once per frame by a hook on the input
 * phase. Load only checks the request and sets the phase; Advance then moves the fade, starts the
 * asynchronous load once the screen is fully covered, polls it, and uncovers the screen when it is
 * done.
 */
#include "engine/platform/TransitionLoader.h"

#include <algorithm>
#include <filesystem>

#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {

TransitionLoader::TransitionLoader(World& world) : world_(world) {
    // The hook is not removed: the loader lives as long as its world.
    world_.AddHook(FramePhase::Input, [this] { Advance(); });
}

bool TransitionLoader::Load(const std::string& sceneName) {
    if (busy() && phase_ != Phase::FadingIn) {
        Log::Error("TransitionLoader: '", sceneName, "' refused: the transition to '", scene_, "' is still running");
        return false;
    }
    // Checked before any state changes, so a refused name leaves a running fade-in to finish.
    const auto file = world_.resources().Resolve("Scenes/" + sceneName + ".json");
    if (!file || !std::filesystem::is_regular_file(*file)) {
        Log::Error("TransitionLoader: there is no scene '", sceneName, "'");
        failed_ = sceneName;
        return false;
    }
    scene_ = sceneName;
    failed_.clear();
    load_.reset();
    loaded_ = false;
    // alpha_ is left alone: a Load at alpha 0.3 with a 0.4 second fade-out needs only 0.28 seconds
    // more to cover the screen.
    phase_ = Phase::FadingOut;
    return true;
}

float TransitionLoader::progress() const {
    if (loaded_) return 1.0f;
    return load_ ? load_->progress() : 0.0f;
}

void TransitionLoader::Advance() {
    const float dt = world_.time().deltaTime;
    switch (phase_) {
        case Phase::Idle: return;
        case Phase::FadingOut:
            // A duration of zero covers the screen at once and avoids dividing by zero. Otherwise
            // a frame of 0.1 seconds in a 0.4 second fade adds 0.25.
            alpha_ = settings.fadeOutSeconds > 0.0f ? std::min(1.0f, alpha_ + dt / settings.fadeOutSeconds) : 1.0f;
            if (alpha_ >= 1.0f) BeginLoading();
            return;
        case Phase::Loading:
            if (load_->isDone()) EndLoading();
            return;
        case Phase::FadingIn:
            alpha_ = settings.fadeInSeconds > 0.0f ? std::max(0.0f, alpha_ - dt / settings.fadeInSeconds) : 0.0f;
            if (alpha_ <= 0.0f) phase_ = Phase::Idle;
            return;
    }
}

void TransitionLoader::BeginLoading() {
    if (!settings.loadingScreen.empty())
        if (const auto screen = world_.resources().Load(settings.loadingScreen))
            if (SceneObject* root = world_.Instantiate(*screen)) {
                // Must come before LoadAsync below, since a single-mode load would otherwise take
                // the loading screen away with the old scene.
                world_.scenes().KeepAcrossLoads(*root);
                loadingScreen_ = root;
            }
    load_ = world_.scenes().LoadAsync(scene_, LoadMode::Single);
    phase_ = Phase::Loading;
}

void TransitionLoader::EndLoading() {
    if (load_->failed()) {
        Log::Error("TransitionLoader: scene '", scene_, "' did not load; staying where we were");
        failed_ = scene_;
    }
    // Set after a failure too: load_ is released next, and progress() then relies on this flag to
    // stay at 1 instead of dropping to 0.
    loaded_ = true;
    load_.reset();
    if (SceneObject* screen = loadingScreen_.get()) world_.Destroy(*screen);
    loadingScreen_ = nullptr;
    phase_ = Phase::FadingIn;
}

}  // namespace orv
