#include "app/poster/BoxColliderTouch.h"

#include "app/audio/SoundManager.h"
#include "app/poster/Collider2D.h"
#include "app/poster/Collider2D_Russia.h"
#include "app/common/ContentLinks.h"
#include "app/poster/MainCtrl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"

namespace orv {


void BoxColliderTouch::Awake() { MainCtrl::boxColliderOnOffEvent.Subscribe<&BoxColliderTouch::MainCtrl_boxColliderOnOffEvent>(this); }

void BoxColliderTouch::OnDestroy() {
    MainCtrl::boxColliderOnOffEvent.Unsubscribe<&BoxColliderTouch::MainCtrl_boxColliderOnOffEvent>(this);
}

void BoxColliderTouch::MainCtrl_boxColliderOnOffEvent(bool b) {
    if (BoxCollider* box = sceneObject().GetComponent<BoxCollider>()) box->SetEnabled(b);
}

void BoxColliderTouch::OnPointerDown() {
    Transform* parentTransform = transform().parent();
    SceneObject* parent = parentTransform ? &parentTransform->sceneObject() : nullptr;
    Collider2D* single = parent ? parent->GetComponent<Collider2D>() : nullptr;
    Collider2D_Russia* group = parent ? parent->GetComponent<Collider2D_Russia>() : nullptr;
    if (!single && !group) {
        Log::Error("BoxColliderTouch on '", sceneObject().name(), "': its parent has no hotspot; the press is ignored");
        return;
    }
    MainCtrl& main = *MainCtrl::GetInstance(world());
    const int country = single ? single->PuzzleNum : group->PuzzleNum;
    main.NoteCountryPress(main._isQuiz ? 0 : country);
    if (main._isQuiz) {
        // A wrong answer must not look like the reward: the country does not play; its tile
        // says no and the wrong-answer sound plays.
        QuizAnswers* quiz = world().FindInstance<QuizAnswers>();
        if (!quiz || country != quiz->AskedCountry()) {
            if (quiz) quiz->WrongCountry(country);
            SoundManager::GetInstance(world())->SFX_Play(2);
            return;
        }
        MainCtrl::AllPartAniStop();
        parent->SendMessage("Play");
        quiz->RightCountry();
        parent->SendMessage("Play");
        return;
    }
    MainCtrl::AllPartAniStop();
    parent->SendMessage("Play");
    if (country != 0) main.InfoView(country);
}

}  // namespace orv
