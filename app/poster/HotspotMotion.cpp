/*
 * Carries out the hotspot motions, some at once and some as routines spread over frames. The
 * routines test their Ref again after each wait, since the object may be gone by then. StopMotion
 * finds the growth by its routine name and the pop-up by its handle.
 */
#include "app/poster/HotspotMotion.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace orv {

void SetAction(SceneObject& root, int action) {
    for (Animator* animator : root.GetComponentsInChildren<Animator>()) animator->SetInteger("Action", action);
}

Routine Grow(Ref<SceneObject> object, float speed, float target) {
    float t = 1.0f;
    do {
        if (!object) co_return;
        // At speed 1.3 and target 1.5 the growth takes about 0.5 / 1.3 = 0.38 s, and the last step
        // may pass the target slightly.
        t += object->world().time().deltaTime * speed;
        object->transform().SetLocalScale({t, t, t});
        co_await EndOfFrame{};
    } while (t < target);
}

Routine PopUp3D(Ref<LegacyAnimation> landmark, float seconds) {
    if (!landmark) co_return;
    landmark->transform().SetRotation(kIdentity);
    landmark->sceneObject().SetActive(true);
    landmark->Play("On3DBuilding");
    co_await WaitSeconds{seconds};
    if (landmark) landmark->Play("RotateBuilding");
}

void StopMotion(Component& hotspot, RoutineHandle& popUp, const Ref<LegacyAnimation>& landmark) {
    hotspot.StopRoutine("SizeBig");
    if (!popUp) return;
    hotspot.StopRoutine(popUp);
    popUp = {};
    if (landmark) landmark->sceneObject().SetActive(false);
}

}  // namespace orv
