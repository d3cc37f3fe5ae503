/*
 * Polls one asynchronous load each frame from a routine, using a single progress reading both for
 * the caller's optional delegate and for the activation gate.
 */
#include "app/shell/LoadSceneAsyncManager.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace orv {

Routine LoadSceneAsyncManager::LoadSceneAsyncByName(World& world, std::string nextLevel,
                                                    ProgressDelegate progressDelegate) {
    const std::shared_ptr<AsyncLoad> load = world.scenes().LoadAsync(nextLevel, LoadMode::Single);
    while (!load->isDone()) {
        const float progress = load->progress();  // read once: the loader thread moves it
        if (progressDelegate) progressDelegate(progress);
        // The comparison is made in double: 0.8f widens to about 0.80000001, so a reading of 0.8f
        // already opens the gate.
        load->allowActivation = static_cast<double>(progress) > 0.8;
        co_await NextFrame{};
    }
}

}  // namespace orv
