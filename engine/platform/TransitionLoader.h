#pragma once
// Loads a scene by name behind a fade: the fade covers the screen (fadeAlpha 0 -> 1 over
// fadeOutSeconds), the loading screen appears (a template instantiated at the root and kept
// across the load; optional), the scene loads asynchronously in single mode, the loading
// screen goes and the fade uncovers the new scene (1 -> 0 over fadeInSeconds). The renderer
// draws a full-screen overlay of opacity fadeAlpha() above the scenes and below the loading
// screen. The loader advances at each frame's input step, before any Update.
//
// A scene that does not exist is refused before anything fades; one that fails to load is
// logged and the fade uncovers the old scene. While the new scene fades in, its controls are
// already seen and pressed: a Load then is taken at once, and the fade turns back to cover the
// screen from where it stands. A Load while the screen is being covered or the scene loads (the
// press came from the scene on its way out) is refused.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace orv {

class AsyncLoad;

struct TransitionSettings {
    float fadeOutSeconds = 0.4f;
    float fadeInSeconds = 0.4f;
    std::string loadingScreen;  // template path (Resources::Load); empty: none
};

class TransitionLoader : public WorldSystem {
public:
    enum class Phase { Idle, FadingOut, Loading, FadingIn };

    explicit TransitionLoader(World& world);

    // False (logged) when the scene does not exist, or a transition covers the screen or loads.
    bool Load(const std::string& sceneName);

    TransitionSettings settings;

    Phase phase() const { return phase_; }
    bool busy() const { return phase_ != Phase::Idle; }
    float fadeAlpha() const { return alpha_; }  // 0 clear .. 1 covered
    // The scene load's progress: 0 until it starts, 1 once the scene is in (also after a failure).
    float progress() const;
    const std::string& sceneName() const { return scene_; }  // the scene of the latest transition
    // The scene of the latest Load that was refused for want of its file or did not load;
    // empty once a Load is accepted and while the latest one went well.
    const std::string& failedScene() const { return failed_; }
    SceneObject* loadingScreen() const { return loadingScreen_.get(); }

private:
    void Advance();
    void BeginLoading();
    void EndLoading();

    World& world_;
    Phase phase_ = Phase::Idle;
    float alpha_ = 0.0f;
    std::string scene_;
    std::string failed_;
    std::shared_ptr<AsyncLoad> load_;
    bool loaded_ = false;
    Ref<SceneObject> loadingScreen_;
};

}  // namespace orv
