/*
 * Start launches a routine that waits 3 seconds before asking for "Menu"; Btn makes the same
 * request directly, without going through the routine.
 */
#include "app/shell/InfomationSceneCtrl.h"

#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace orv {

void InfomationSceneCtrl::Reflect(TypeBuilder<InfomationSceneCtrl>& type) {
    type.Method("Btn", &InfomationSceneCtrl::Btn);
}

void InfomationSceneCtrl::Start() { StartRoutine("StartAction", StartAction()); }

Routine InfomationSceneCtrl::StartAction() {
    co_await WaitSeconds{3.0f};
    world().scenes().Load("Menu");
}

void InfomationSceneCtrl::Btn() {
    world().scenes().Load("Menu");
}

}  // namespace orv
