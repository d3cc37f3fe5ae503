/*
 * Plays and stops a hotspot that leads others. Play starts the members in Togather, then moves
 * this object by its 3D pop-up or by growth and the "Action" parameter. Stop undoes either form
 * and passes on to the members; it also runs whenever MainCtrl raises Stop_event, to which the
 * object is subscribed from Awake to OnDestroy.
 */
#include "app/poster/Collider2D_Russia.h"

#include "app/poster/Collider2D.h"
#include "app/poster/HotspotMotion.h"
#include "app/poster/MainCtrl.h"
#include "app/common/ContentModes.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void Collider2D_Russia::Reflect(TypeBuilder<Collider2D_Russia>& type) {
    type.Field("CanBig", &Collider2D_Russia::CanBig)
        .Field("Togather", &Collider2D_Russia::Togather)
        .Field("PuzzleNum", &Collider2D_Russia::PuzzleNum)
        .Field("Import3D", &Collider2D_Russia::Import3D)
        .Field("Anim3D", &Collider2D_Russia::Anim3D)
        .Method("Play", &Collider2D_Russia::Play)
        .Method("Stop", &Collider2D_Russia::Stop);
}

void Collider2D_Russia::Awake() { MainCtrl::Stop_event.Subscribe<&Collider2D_Russia::Stop>(this); }

// Stop_event is static and outlives this object, so the pointer subscribed in Awake has to be
// withdrawn here.
void Collider2D_Russia::OnDestroy() { MainCtrl::Stop_event.Unsubscribe<&Collider2D_Russia::Stop>(this); }

void Collider2D_Russia::Play() {
    const ContentModeSwitch* modes = world().FindInstance<ContentModeSwitch>();
    if (!modes || !modes->PosterShown()) return;
    for (const Ref<Collider2D>& member : Togather)
        if (member) member->Play();
    if (Import3D) {
        // Stop needs this handle: StopMotion hides the landmark only when the handle is set.
        cor3D = StartRoutine(PopUp3D(Anim3D, 1.0f));
    } else {
        if (CanBig) StartRoutine("SizeBig", Grow(&sceneObject(), 1.3f, 1.5f));
        SetAction(sceneObject(), 1);
    }
    // Unlike a single hotspot, the group speaks its name during the quiz too.
    if (PuzzleNum != 0) MainCtrl::GetInstance(world())->ShortSound(PuzzleNum);
}

void Collider2D_Russia::Stop() {
    StopMotion(*this, cor3D, Anim3D);
    // Follows StopMotion, because a Grow still running would write its own scale over this one.
    transform().SetLocalScale({1, 1, 1});
    SetAction(sceneObject(), -1);
    for (const Ref<Collider2D>& member : Togather)
        if (member) member->Stop();
}

}  // namespace orv
