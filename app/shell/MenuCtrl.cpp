/*
 * Keeps the requested scene name, then either swaps the two bands or hands the name to the
 * transition loader. SceneChange starts a load, and Update watches it frame by frame until its
 * outcome is known.
 */
#include "app/shell/MenuCtrl.h"

#include "app/common/Visibility.h"
#include "app/shell/StaticValue.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/TransitionLoader.h"

namespace orv {

void MenuCtrl::Reflect(TypeBuilder<MenuCtrl>& type) {
    type.Field("LoadingBand", &MenuCtrl::LoadingBand)
        .Field("MainBand", &MenuCtrl::MainBand)
        .Field("FailNote", &MenuCtrl::FailNote)
        .Method("SceneChange", &MenuCtrl::SceneChange);
}

void MenuCtrl::SceneChange(std::string num) {
    Log::Info(num);
    StaticValue::SceneName = num;
    if (num == "Main") {
        Show(MainBand);
        Hide(LoadingBand);
    } else if (num == "Menu") {
        Show(LoadingBand);
        Hide(MainBand);
    } else {
        TransitionLoader& loader = world().system<TransitionLoader>();
        // A refused load shows the note only if the loader names this very scene as failed.
        if (loader.Load(num)) asked_ = num;
        else if (loader.failedScene() == num) Show(FailNote);
    }
}

void MenuCtrl::Update() {
    if (asked_.empty()) return;
    const TransitionLoader& loader = world().system<TransitionLoader>();
    if (loader.busy()) return;
    if (loader.failedScene() == asked_) Show(FailNote);
    // Cleared on success and failure alike, so each outcome is handled once.
    asked_.clear();
}

}  // namespace orv
