/*
 * Routes a press on a hotspot's touch box either to the flag quiz or to the country's popup. The
 * hotspot is found on the parent object, and its PuzzleNum serves as the country number in both
 * cases. Awake and OnDestroy pair the subscription through which the world's PosterEvents switches
 * the box collider on and off.
 */
#include "app/poster/BoxColliderTouch.h"

#include "app/audio/SoundManager.h"
#include "app/common/ContentLinks.h"
#include "app/poster/Hotspot2D.h"
#include "app/poster/MainCtrl.h"
#include "app/poster/PosterEvents.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace orv {

void BoxColliderTouch::Awake() {
    world().system<PosterEvents>().boxColliderOnOffEvent.Subscribe<&BoxColliderTouch::MainCtrl_boxColliderOnOffEvent>(this);
}

void BoxColliderTouch::OnDestroy() {
    // If the event system is already gone there is nothing to unsubscribe from.
    if (PosterEvents* events = world().findSystem<PosterEvents>())
        events->boxColliderOnOffEvent.Unsubscribe<&BoxColliderTouch::MainCtrl_boxColliderOnOffEvent>(this);
}

void BoxColliderTouch::MainCtrl_boxColliderOnOffEvent(bool b) {
    if (BoxCollider* box = sceneObject().GetComponent<BoxCollider>()) box->SetEnabled(b);
}

void BoxColliderTouch::OnPointerDown() {
    Transform* parent = transform().parent();
    Hotspot2D* hotspot = parent ? parent->sceneObject().GetComponent<Hotspot2D>() : nullptr;
    if (!hotspot) {
        Log::Error("BoxColliderTouch on '", sceneObject().name(), "': its parent has no hotspot; the press is ignored");
        return;
    }
    MainCtrl& main = *MainCtrl::GetInstance(world());
    PosterEvents& events = world().system<PosterEvents>();
    const int country = hotspot->PuzzleNum;
    // During the quiz 0 is passed instead of the pressed country's number.
    main.NoteCountryPress(main._isQuiz ? 0 : country);
    if (main._isQuiz) {
        // A wrong answer must not look like the reward: the country does not play; its tile
        // says no and the wrong-answer sound plays.
        QuizAnswers* quiz = world().FindInstance<QuizAnswers>();
        // With no QuizAnswers in the world, a quiz press ends here too, with the sound alone.
        if (!quiz || country != quiz->AskedCountry()) {
            if (quiz) quiz->WrongCountry(country);
            SoundManager::GetInstance(world())->SFX_Play(2);
            return;
        }
        events.AllPartAniStop();
        hotspot->Play();
        quiz->RightCountry();
        hotspot->Play();
        return;
    }
    // The stop reaches every hotspot, this one included, so it has to come before Play.
    events.AllPartAniStop();
    hotspot->Play();
    // A hotspot numbered 0 plays but opens no popup.
    if (country != 0) main.InfoView(country);
}

}  // namespace orv
