#include "app/poster/Collider2D.h"

#include "app/common/ContentLinks.h"
#include "app/poster/BoxColliderTouch.h"
#include "app/poster/HotspotMotion.h"
#include "app/poster/MainCtrl.h"
#include "app/common/ContentModes.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void Collider2D::Reflect(TypeBuilder<Collider2D>& type) {
    type.Field("CanBig", &Collider2D::CanBig)
        .Field("PuzzleNum", &Collider2D::PuzzleNum)
        .Field("Import3D", &Collider2D::Import3D)
        .Field("Anim3D", &Collider2D::Anim3D)
        .Field("AniBand", &Collider2D::AniBand)
        .Method("Play", &Collider2D::Play)
        .Method("Stop", &Collider2D::Stop);
}

void Collider2D::Awake() {
    transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    MainCtrl::Stop_event.Subscribe<&Collider2D::Stop>(this);
}

void Collider2D::OnDestroy() { MainCtrl::Stop_event.Unsubscribe<&Collider2D::Stop>(this); }

void Collider2D::Play() {
    const ContentModeSwitch* modes = world().FindInstance<ContentModeSwitch>();
    if (!modes || !modes->PosterShown()) return;
    if (Import3D) {
        cor3D = StartRoutine(PopUp3D(Anim3D, 0.01f));
    } else {
        for (const Ref<SceneObject>& band : AniBand)
            if (band) SetAction(*band, 1);
        SetAction(sceneObject(), 1);
        if (CanBig) StartRoutine("SizeBig", Grow(&sceneObject(), 1.8f, 2.0f));
    }
    if (!MainCtrl::GetInstance(world())->_isQuiz && PuzzleNum != 0) MainCtrl::GetInstance(world())->ShortSound(PuzzleNum);
}

void Collider2D::Stop() {
    StopMotion(*this, cor3D, Anim3D);
    transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    SetAction(sceneObject(), -1);
    for (const Ref<SceneObject>& band : AniBand)
        if (band) SetAction(*band, -1);
    // Only a touch box is aimed at by the focus detector: a drop zone or another trigger under the
    // hotspot stays off the detectable layer.
    if (BoxColliderTouch* box = sceneObject().GetComponentInChildren<BoxColliderTouch>()) box->sceneObject().SetLayer(1);
}

}  // namespace orv
