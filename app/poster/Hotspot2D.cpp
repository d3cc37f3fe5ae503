/*
 * Runs a hotspot between rest and motion, with the constants in kind_ deciding how the two
 * subclasses differ. Play works only while the poster is shown and takes one of two paths, the 3D
 * pop-up or the 2D animation, before it speaks the name. Stop undoes both paths without asking
 * which one ran, so it also suits a hotspot that never played.
 */
#include "app/poster/Hotspot2D.h"

#include "app/common/ContentModes.h"
#include "app/poster/BoxColliderTouch.h"
#include "app/poster/HotspotMotion.h"
#include "app/poster/MainCtrl.h"
#include "app/poster/PosterEvents.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace orv {

void Hotspot2D::Awake() {
    if (kind_.restsAsItWakes) transform().SetLocalScale({kind_.restScale, kind_.restScale, kind_.restScale});
    world().system<PosterEvents>().Stop_event.Subscribe<&Hotspot2D::Stop>(this);
}

void Hotspot2D::OnDestroy() {
    if (PosterEvents* events = world().findSystem<PosterEvents>()) events->Stop_event.Unsubscribe<&Hotspot2D::Stop>(this);
}

void Hotspot2D::Play() {
    const ContentModeSwitch* modes = world().FindInstance<ContentModeSwitch>();
    if (!modes || !modes->PosterShown()) return;
    PlayMembers();
    if (Import3D) {
        // The handle is kept so that Stop can end the pop-up and hide its landmark.
        cor3D = StartRoutine(PopUp3D(Anim3D, kind_.popUpSeconds));
    } else {
        SetBandAction(1);
        SetAction(sceneObject(), 1);
        // For a Collider2D, growing from 1 to 2.0 at 1.8 per second takes about 0.56 seconds.
        if (CanBig) StartRoutine("SizeBig", Grow(&sceneObject(), kind_.growSpeed, kind_.growTarget));
    }
    if (PuzzleNum == 0) return;
    MainCtrl& scene = *MainCtrl::GetInstance(world());
    if (kind_.speaksInQuiz || !scene._isQuiz) scene.ShortSound(PuzzleNum);
}

void Hotspot2D::Stop() {
    // Must precede the rest scale: a grow routine still running would overwrite it on its next
    // step.
    StopMotion(*this, cor3D, Anim3D);
    transform().SetLocalScale({kind_.restScale, kind_.restScale, kind_.restScale});
    SetAction(sceneObject(), -1);
    SetBandAction(-1);
    // Only a touch box is aimed at by the focus detector: a drop zone or another trigger under the
    // hotspot stays off the detectable layer.
    if (kind_.touchBoxDetectable)
        if (BoxColliderTouch* box = sceneObject().GetComponentInChildren<BoxColliderTouch>()) box->sceneObject().SetLayer(1);
    StopMembers();
}

}  // namespace orv
