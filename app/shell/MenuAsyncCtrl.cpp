/*
 * Starts the scene loads and publishes the component as its world's instance, through which other
 * code can reach the load handles. Awake registers the instance before Start begins the loads.
 * LoadScene is a coroutine that polls one handle a frame at a time.
 */
#include "app/shell/MenuAsyncCtrl.h"

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace orv {

void MenuAsyncCtrl::Reflect(TypeBuilder<MenuAsyncCtrl>& type) {
    type.Method("SceneActive", &MenuAsyncCtrl::SceneActive);
}

MenuAsyncCtrl* MenuAsyncCtrl::GetInstance(const World& world) { return world.FindInstance<MenuAsyncCtrl>(); }
MenuAsyncCtrl* MenuAsyncCtrl::GetInstance() { return InstanceInLatestWorld<MenuAsyncCtrl>(); }

void MenuAsyncCtrl::Awake() { world().SetInstance<MenuAsyncCtrl>(*this); }

void MenuAsyncCtrl::Start() {
    SceneManager& scenes = world().scenes();
    scenes.KeepAcrossLoads(sceneObject());
    async_arr0 = scenes.LoadAsync("Menu1", LoadMode::Additive);
    async_arr0->allowActivation = true;
    async_arr1 = scenes.LoadAsync("Main", LoadMode::Additive);
    async_arr1->allowActivation = false;
}

// The handle is taken by value, so the coroutine's own frame shares ownership of the load across
// its suspensions.
Routine MenuAsyncCtrl::LoadScene(std::shared_ptr<AsyncLoad> handle) {
    co_await NextFrame{};
    handle->allowActivation = false;
    Log::Info("Pro :", handle->progress());
    while (!handle->isDone()) {
        // One reading per frame: the loader thread may move the progress between two reads,
        // and the logged figure must be the one the gate tests.
        const float progress = handle->progress();
        Log::Info("Loading progress: ", progress * 100.0f, "%");
        // A reading of 0.45 logs 45 and waits on; from 0.9 the load may activate, and the loop
        // runs until it is done.
        if (progress >= 0.9f) {
            Log::Info("Press the space bar to continue");
            handle->allowActivation = true;
        }
        co_await NextFrame{};
    }
}

void MenuAsyncCtrl::SceneActive(std::string s) { Log::Info(s); }

}  // namespace orv
