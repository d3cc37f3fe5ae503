/*
 * Turns a touch of the dragged flag into a quiz answer and fades in the country's art.
 * OnTriggerEnter compares the zone's country with the asked one, then reveals the art and reports
 * to QuizCtrl. FadeIn starts from alpha 0 and hands over to Raise, which OnEnable also uses to
 * resume a broken-off fade; fading_ carries that state between them.
 */
#include "app/quiz/QuizBoxCollider.h"

#include "app/common/ContentLinks.h"
#include "app/common/Visibility.h"
#include "app/quiz/QuizCtrl.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"

namespace orv {

void QuizBoxCollider::Reflect(TypeBuilder<QuizBoxCollider>& type) {
    type.Field("BlackBand", &QuizBoxCollider::BlackBand).Field("OriBand", &QuizBoxCollider::OriBand);
}

void QuizBoxCollider::Start() { Show(BlackBand); }

int QuizBoxCollider::ZoneCountry() const {
    Transform* parent = transform().parent();
    const CountryHotspot* hotspot = parent ? parent->sceneObject().GetComponent<CountryHotspot>() : nullptr;
    return hotspot ? hotspot->CountryNumber() : 0;
}

void QuizBoxCollider::OnTriggerEnter(BoxCollider& other) {
    if (other.sceneObject().name().find("UI_Flag") == std::string::npos) return;
    QuizCtrl* quiz = QuizCtrl::GetInstance(world());
    const int country = ZoneCountry();
    // The test for 0 keeps a zone without a hotspot from matching a RandNum that is still 0.
    if (!quiz || country == 0 || country != quiz->RandNum) return;
    Reveal();
    quiz->RightCountry();
}

void QuizBoxCollider::Reveal() {
    Hide(BlackBand);
    Show(OriBand);
    StartRoutine(FadeIn(OriBand));
}

void QuizBoxCollider::StopFade() {
    StopAllRoutines();
    // Cleared so that OnEnable does not resume a fade that was stopped on purpose.
    fading_ = false;
}

// The fade's routine ends when the poster is lost and its content hidden: when the zone shows
// again, the art goes on fading in from where it stopped.
void QuizBoxCollider::OnEnable() {
    if (fading_) StartRoutine(Raise(OriBand));
}

Routine QuizBoxCollider::FadeIn(Ref<SceneObject> _obj) {
    CanvasGroup* group = _obj ? _obj->GetComponent<CanvasGroup>() : nullptr;
    if (!group) co_return;
    group->alpha = 0;
    if (!_obj->activeSelf()) co_return;
    co_await Raise(_obj);
}

Routine QuizBoxCollider::Raise(Ref<SceneObject> _obj) {
    CanvasGroup* found = _obj ? _obj->GetComponent<CanvasGroup>() : nullptr;
    if (!found) co_return;
    Ref<CanvasGroup> group = found;
    fading_ = true;
    while (group && group->alpha < 1) {
        // Alpha rises by 0.5 a second, so a fade resumed at 0.4 needs about 1.2 s more.
        group->alpha += world().time().deltaTime * 0.5f;
        co_await NextFrame{};
    }
    fading_ = false;
}

}  // namespace orv
