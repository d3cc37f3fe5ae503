#include "app/poster/Collider3D.h"

#include "app/poster/HotspotMotion.h"
#include "app/poster/MainCtrl.h"
#include "app/common/ContentModes.h"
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
    main.NoteCountryPress(main._isQuiz ? 0 : PuzzleNum);
    MainCtrl::AllPartAniStop();
    Play();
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
