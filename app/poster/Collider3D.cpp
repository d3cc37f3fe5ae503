/*
 * Lets a 3D model be pressed, and moves its parent object rather than itself: Play enlarges the
 * parent and starts its animation, Stop undoes both. A press first stops the whole poster, then
 * restarts the hotspot that holds this model in its pop-up, and last plays the model. Between
 * Awake and OnDestroy the object also listens to Stop_event, so a stop raised elsewhere reaches
 * it.
 */
#include "app/poster/Collider3D.h"

#include "app/common/ContentModes.h"
#include "app/poster/Hotspot2D.h"
#include "app/poster/HotspotMotion.h"
#include "app/poster/MainCtrl.h"
#include "app/poster/PosterEvents.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void Collider3D::Reflect(TypeBuilder<Collider3D>& type) {
    type.Field("PuzzleNum", &Collider3D::PuzzleNum).Method("Play", &Collider3D::Play).Method("Stop", &Collider3D::Stop);
}

void Collider3D::Awake() { world().system<PosterEvents>().Stop_event.Subscribe<&Collider3D::Stop>(this); }

void Collider3D::OnDestroy() {
    // The event system may already be gone at this point, so its absence is accepted.
    if (PosterEvents* events = world().findSystem<PosterEvents>()) events->Stop_event.Unsubscribe<&Collider3D::Stop>(this);
}

void Collider3D::OnPointerDown() {
    MainCtrl& main = *MainCtrl::GetInstance(world());
    main.NoteCountryPress(main._isQuiz ? 0 : PuzzleNum);
    world().system<PosterEvents>().AllPartAniStop();
    // Stopping every hotspot also put the one whose pop-up shows this model to rest, which hid the
    // model: that hotspot plays again, so the landmark the child pressed stands while it grows.
    if (Hotspot2D* owner = PopUpOwner()) owner->Play();
    // Comes after the stop, which would otherwise shrink the parent again.
    Play();
}

// Climbs from the parent and returns the nearest ancestor's hotspot whose Anim3D subtree contains
// this object; a hotspot with another landmark is passed over.
Hotspot2D* Collider3D::PopUpOwner() {
    for (Transform* at = transform().parent(); at; at = at->parent())
        for (Hotspot2D* hotspot : at->sceneObject().GetComponents<Hotspot2D>())
            if (hotspot->Anim3D && transform().IsChildOf(hotspot->Anim3D->transform())) return hotspot;
    return nullptr;
}

void Collider3D::Play() {
    const ContentModeSwitch* modes = world().FindInstance<ContentModeSwitch>();
    if (!modes || !modes->PosterShown()) return;
    Transform* parent = transform().parent();
    if (!parent) return;
    // 1.5 times the 0.01 that Stop restores.
    parent->SetLocalScale({0.015f, 0.015f, 0.015f});
    SetAction(parent->sceneObject(), 1);
    if (PuzzleNum != 0) MainCtrl::GetInstance(world())->ShortSound(PuzzleNum);
}

void Collider3D::Stop() {
    Transform* parent = transform().parent();
    if (!parent) return;
    parent->SetLocalScale({0.01f, 0.01f, 0.01f});
    SetAction(parent->sceneObject(), -1);
}

}  // namespace orv
