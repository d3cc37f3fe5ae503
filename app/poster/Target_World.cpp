#include "app/poster/Target_World.h"

#include "app/poster/MainCtrl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void Target_World::SetContentActive(bool active) {
    sceneObject().SetActive(active);
    for (Transform* child : transform().children()) child->sceneObject().SetActive(active);
}

void Target_World::OnFound() {
    Log::Info("OnFound targtet name: ", targetName);
    StopRoutine("DelayLost_cor");
    SetContentActive(true);
    MainCtrl::GetInstance(world())->TargetFound();
}

void Target_World::OnLost() {
    Log::Info("OnLost targtet name: ", targetName);
    // A routine runs only on an object active in the hierarchy: checked before the start, so a
    // poster that is being left (its own flag on, a parent off) starts nothing and warns of nothing.
    if (sceneObject().activeInHierarchy()) StartRoutine("DelayLost_cor", DelayLost_cor());
}

Routine Target_World::DelayLost_cor() {
    co_await WaitSeconds{0.3f};
    // Deactivating the object stops this routine, but the step runs to its end.
    SetContentActive(false);
    MainCtrl::GetInstance(world())->TargetLost();
}

}  // namespace orv
