/*
 * Answers a press on a 3D object by stopping the subscribed hotspots, replaying the one whose
 * pop-up holds the object, and then enlarging the object's parent. Play and Stop change the
 * parent, not the object itself, so without a parent they do nothing. The press is noted before
 * any name is spoken, because ShortSound depends on that note.
 */
#include "app/poster/Collider3D.h"

#include "app/common/ContentModes.h"
#include "app/poster/Collider2D.h"
#include "app/poster/Collider2D_Russia.h"
#include "app/poster/HotspotMotion.h"
#include "app/poster/MainCtrl.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void Collider3D::Reflect(TypeBuilder<Collider3D>& type) {
    type.Field("PuzzleNum", &Collider3D::PuzzleNum).Method("Play", &Collider3D::Play).Method("Stop", &Collider3D::Stop);
}

void Collider3D::Awake() { MainCtrl::Stop_event.Subscribe<&Collider3D::Stop>(this); }

void Collider3D::OnDestroy() { MainCtrl::Stop_event.Unsubscribe<&Collider3D::Stop>(this); }

void Collider3D::OnPointerDown() {
    MainCtrl& main = *MainCtrl::GetInstance(world());
    // During the quiz 0 is noted, which clears the remembered country, so a quiz press never
    // counts towards a second press.
    main.NoteCountryPress(main._isQuiz ? 0 : PuzzleNum);
    MainCtrl::AllPartAniStop();
    // Stopping every hotspot also put the one whose pop-up shows this model to rest, which hid the
    // model: that hotspot plays again, so the landmark the child pressed stands while it grows.
    if (SceneObject* owner = PopUpOwner()) owner->SendMessage("Play");
    // Comes after the stop, which reaches this object too and would set its parent back to the
    // resting scale of 0.01.
    Play();
}

// Climbs from the parent towards the root and returns the nearest ancestor whose own Anim3D holds
// this object; a hotspot that merely lies above it does not match.
SceneObject* Collider3D::PopUpOwner() {
    const auto shows = [this](const Ref<LegacyAnimation>& landmark) {
        return landmark && transform().IsChildOf(landmark->transform());
    };
    for (Transform* at = transform().parent(); at; at = at->parent()) {
        SceneObject& object = at->sceneObject();
        const Collider2D* single = object.GetComponent<Collider2D>();
        const Collider2D_Russia* group = object.GetComponent<Collider2D_Russia>();
        if ((single && shows(single->Anim3D)) || (group && shows(group->Anim3D))) return &object;
    }
    return nullptr;
}

void Collider3D::Play() {
    const ContentModeSwitch* modes = world().FindInstance<ContentModeSwitch>();
    if (!modes || !modes->PosterShown()) return;
    Transform* parent = transform().parent();
    if (!parent) return;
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
