/*
 * Runs the flag quiz as a cycle. SetQuizCtrl opens it, SelectCountry draws a country that is not
 * in ClearListNum, RightCountry records the answer, and Celebrate waits until EndCelebration draws
 * again or Clear finishes. A question is open while the poster's quiz flag is up and RandNum is a
 * valid country outside ClearListNum. The hint wait and the celebration are both routines of this
 * component, so StopAllRoutines ends whichever is running.
 */
#include "app/quiz/QuizCtrl.h"

#include <algorithm>

#include "app/audio/SoundManager.h"
#include "app/common/CountryNumber.h"
#include "app/common/PassportStamps.h"
#include "app/common/Visibility.h"
#include "app/quiz/FlagObjectMove.h"
#include "app/quiz/QuizBoxCollider.h"
#include "app/quiz/WrongTileShake.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

void SetAlpha(const Ref<SceneObject>& object, float alpha) {
    if (CanvasGroup* group = object ? object->GetComponent<CanvasGroup>() : nullptr) group->alpha = alpha;
}

// Finds a country's entry, with country 1 at index 0. Numbers outside the list give nullptr. The
// entry found may itself be an empty Ref, which is why callers holding object lists test both the
// pointer and what it points to.
template <typename T>
const T* At(const std::vector<T>& list, int countryNumber) {
    const std::size_t index = static_cast<std::size_t>(countryNumber - 1);
    return countryNumber >= 1 && index < list.size() ? &list[index] : nullptr;
}

}  // namespace

QuizCtrl* QuizCtrl::GetInstance(const World& world) { return world.FindInstance<QuizCtrl>(); }
QuizCtrl* QuizCtrl::GetInstance() { return InstanceInLatestWorld<QuizCtrl>(); }

void QuizCtrl::Reflect(TypeBuilder<QuizCtrl>& type) {
    type.Field("ClothesBand", &QuizCtrl::ClothesBand)
        .Field("FlagBand", &QuizCtrl::FlagBand)
        .Field("QuizBand", &QuizCtrl::QuizBand)
        .Field("Particle", &QuizCtrl::Particle)
        .Field("UIFlag", &QuizCtrl::UIFlag)
        .Field("Fixed_UI_Flag", &QuizCtrl::Fixed_UI_Flag)
        .Field("FlagsSprite", &QuizCtrl::FlagsSprite)
        .Field("Explain", &QuizCtrl::Explain)
        .Field("ClearObj", &QuizCtrl::ClearObj)
        .Field("RightMark", &QuizCtrl::RightMark)
        .Field("RandNum", &QuizCtrl::RandNum)
        .Field("CompleteNum", &QuizCtrl::CompleteNum)
        .Field("OriObjects", &QuizCtrl::OriObjects)
        .Field("BlackObjects", &QuizCtrl::BlackObjects)
        .Field("HintObjects", &QuizCtrl::HintObjects)
        .Method("SetQuizCtrl", &QuizCtrl::SetQuizCtrl)
        .Method("RightCountry", &QuizCtrl::RightCountry)
        .Method("QuizOff", &QuizCtrl::QuizOff)
        .Method("BackContent", &QuizCtrl::BackContent);
}

void QuizCtrl::Awake() {
    world().SetInstance<QuizCtrl>(*this);
    world().SetInstance<QuizAnswers>(*this);
}

void QuizCtrl::Start() {
    for (const Ref<SceneObject>& art : OriObjects) SetAlpha(art, 0);
    Hide(UIFlag);
    Hide(Explain);
    Hide(Particle);
    Hide(ClearObj);
    Hide(RightMark);
}

QuizPoster* QuizCtrl::Poster() const {
    QuizPoster* poster = world().FindInstance<QuizPoster>();
    if (!poster) Log::Error("QuizCtrl: the scene has no poster controller");
    return poster;
}

void QuizCtrl::SetQuizCtrl() {
    StopAllRoutines();
    QuizPoster* poster = Poster();
    if (!poster) return;
    if (poster->QuizRunning()) {
        // Stopping a celebration leaves no question open: the next one opens now.
        if (!QuestionOpen() && CompleteNum >= 1) EndCelebration(RandNum);
        return;
    }
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    Show(UIFlag);
    Show(QuizBand);
    Hide(ClothesBand);
    Hide(FlagBand);
    Hide(ClearObj);
    Hide(RightMark);
    poster->SetQuizRunning(true);
    // A completed quiz that was never switched off has no country left to ask: start afresh.
    if (static_cast<int>(ClearListNum.size()) >= kCountryCount) QuizReset();
    // All covers go up first, then the solved countries lose theirs. With 3 and 7 in ClearListNum,
    // those two show their art and the others stay black.
    for (std::size_t i = 0; i < BlackObjects.size(); ++i) {
        Show(BlackObjects[i]);
        if (i < OriObjects.size()) SetAlpha(OriObjects[i], 0);
    }
    for (const int solved : ClearListNum) {
        if (const Ref<SceneObject>* art = At(OriObjects, solved)) SetAlpha(*art, 1);
        if (const Ref<SceneObject>* cover = At(BlackObjects, solved)) Hide(*cover);
    }
    poster->StopAllParts();
    SelectCountry();
}

void QuizCtrl::SelectCountry() {
    // Without this test the draw below would never end once every country is solved.
    if (static_cast<int>(ClearListNum.size()) >= kCountryCount) {
        Log::Error("QuizCtrl.SelectCountry: every country is solved; no question opens");
        return;
    }
    do {
        // Each pass starts a hint wait, so a repeated draw must first stop the one before it.
        // Exactly one wait is left when the loop ends.
        OffHint();
        Show(Explain);
        StartRoutine(SetHintCorutine());
        RandNum = world().random().Range(1, kCountryCount + 1);
    } while (std::find(ClearListNum.begin(), ClearListNum.end(), RandNum) != ClearListNum.end());
    if (QuizPoster* poster = Poster()) poster->ShortSound(RandNum);
    if (const std::string* sprite = At(FlagsSprite, RandNum)) {
        if (UiImage* flag = UIFlag ? UIFlag->GetComponent<UiImage>() : nullptr) flag->sprite = *sprite;
        if (Fixed_UI_Flag) Fixed_UI_Flag->sprite = *sprite;
    } else {
        Log::Error("QuizCtrl: no flag sprite for country ", RandNum);
    }
    SetFlagAction(true);
}

Routine QuizCtrl::SetHintCorutine() {
    co_await WaitSeconds{kHintSeconds};
    // SetHint reads RandNum only now, after the wait. That is the right country because every new
    // draw stops the old wait.
    SetHint();
}

void QuizCtrl::SetHint() {
    const Ref<SceneObject>* anchor = At(HintObjects, RandNum);
    if (!anchor || !*anchor || !Particle) return;
    Particle->transform().SetParent(&(*anchor)->transform(), true);
    // Set after the parent, since a local position of zero puts the particle on the anchor only
    // once it is the anchor's child.
    Particle->transform().SetLocalPosition({0, 0, 0});
    Show(Particle);
}

// Stops the celebration as well as the hint wait, so a routine that has to survive must be started
// after this call.
void QuizCtrl::OffHint() {
    StopAllRoutines();
    Hide(Particle);
}

bool QuizCtrl::QuestionOpen() const {
    QuizPoster* poster = world().FindInstance<QuizPoster>();
    // RandNum is 0 until the first draw, which counts as no question. The poster is looked up
    // directly, not through Poster(), so that asking without one logs no error.
    return poster && poster->QuizRunning() && RandNum >= 1 && RandNum <= kCountryCount &&
           std::find(ClearListNum.begin(), ClearListNum.end(), RandNum) == ClearListNum.end();
}

void QuizCtrl::RightCountry() {
    // Without an open question an answer changes nothing. While a right answer is celebrated the
    // child may press that country again, which only plays it; otherwise (quiz off or completed)
    // the call is a mistake worth a line.
    if (!QuestionOpen()) {
        QuizPoster* poster = world().FindInstance<QuizPoster>();
        if (!poster || !poster->QuizRunning())
            Log::Warning("QuizCtrl.RightCountry: no question is open; the answer is ignored");
        return;
    }
    SetFlagAction(false);
    // This mark goes to the preferences, apart from ClearListNum, so QuizReset does not take it
    // back.
    MarkPassportTask(world().preferences(), RandNum, PassportTask::Quiz);
    const Ref<SceneObject>* art = At(OriObjects, RandNum);
    if (art && *art) {
        // The art's parent is the hotspot. It gets "Play" here and the matching "Stop" in
        // EndCelebration.
        if (Transform* hotspot = (*art)->transform().parent()) hotspot->sceneObject().SendMessage("Play");
        RevealIfCovered(RandNum);
    } else {
        Log::Error("QuizCtrl: no full-colour art for country ", RandNum);
    }
    if (SoundManager* sound = SoundManager::GetInstance(world())) sound->QuizRight();
    if (art && *art) ShowEffect(**art);
    if (FlagObjectMove* drag = UIFlag ? UIFlag->GetComponent<FlagObjectMove>() : nullptr) drag->ResetPosition();
    // Has to come before Celebrate starts, or it would stop that routine too.
    OffHint();
    // From here QuestionOpen is false, so another press during the celebration is not counted
    // twice.
    ClearListNum.push_back(RandNum);
    ++CompleteNum;
    StartRoutine(Celebrate(RandNum));
}

Routine QuizCtrl::Celebrate(int answered) {
    Show(RightMark);
    if (RightMark) {
        // The mark pops: from half its size to a little over it, then to its size.
        for (float t = 0; t < 0.3f; t += world().time().deltaTime) {
            // Size runs from 0.5 at t = 0 to 0.5 + 2.9 * 0.2 = 1.08 at 0.2 s, then falls to 1.08 -
            // 0.8 * 0.1 = 1 at 0.3 s. The two parts meet at 1.08, so the mark does not jump.
            const float size = t < 0.2f ? 0.5f + 2.9f * t : 1.08f - 0.8f * (t - 0.2f);
            RightMark->transform().SetLocalScale({size, size, 1});
            co_await NextFrame{};
        }
        RightMark->transform().SetLocalScale({1, 1, 1});
        // The pop has used about 0.3 s, so 1.7 s remain of the 2 s that the branch without a mark
        // waits in full.
        co_await WaitSeconds{kCelebrationSeconds - 0.3f};
    } else {
        co_await WaitSeconds{kCelebrationSeconds};
    }
    EndCelebration(answered);
}

void QuizCtrl::EndCelebration(int answered) {
    Hide(RightMark);
    const Ref<SceneObject>* art = At(OriObjects, answered);
    if (Transform* hotspot = art && *art ? (*art)->transform().parent() : nullptr)
        hotspot->sceneObject().SendMessage("Stop");
    // CompleteNum already includes this answer, so the last country leads to Clear.
    if (CompleteNum < kCountryCount) SelectCountry();
    else Clear();
}

void QuizCtrl::WrongCountry(int country) {
    QuizPoster* poster = world().FindInstance<QuizPoster>();
    if (!poster || !poster->QuizRunning()) return;
    if (const Ref<SceneObject>* cover = At(BlackObjects, country); cover && *cover)
        if (WrongTileShake* tile = (*cover)->GetComponent<WrongTileShake>()) tile->Shake();
    // After a wrong try the hint shows at once.
    if (QuestionOpen()) {
        // Only an open question gets here, so this ends a hint wait and never a celebration. A
        // wrong press during a celebration just shakes the tile.
        StopAllRoutines();
        SetHint();
    }
}

void QuizCtrl::RevealIfCovered(int country) {
    // A right drop has revealed the country already; a right press reveals it the same way.
    const Ref<SceneObject>* cover = At(BlackObjects, country);
    // A cover that is already hidden means the country is revealed; calling Reveal again would
    // restart the fade from alpha 0.
    if (!cover || !*cover || !(*cover)->activeSelf()) return;
    // Read without a test, because RightCountry calls this only after checking that the country
    // has art.
    const Ref<SceneObject>& art = *At(OriObjects, country);
    if (QuizBoxCollider* zone = ZoneOf(art)) return zone->Reveal();
    // Without a drop zone there is no fade: the cover goes and the art is opaque at once.
    Hide(*cover);
    SetAlpha(art, 1);
}

QuizBoxCollider* QuizCtrl::ZoneOf(const Ref<SceneObject>& art) {
    Transform* hotspot = art ? art->transform().parent() : nullptr;
    if (!hotspot) return nullptr;
    // The zone is matched by the art it reveals, so a hotspot may hold several zones.
    for (QuizBoxCollider* zone : hotspot->sceneObject().GetComponentsInChildren<QuizBoxCollider>(true))
        if (zone->OriBand.get() == art.get()) return zone;
    return nullptr;
}

void QuizCtrl::ShowEffect(SceneObject& art) {
    const auto effect = world().resources().Load("IcePartical");
    if (!effect) return;
    SceneObject* instance = world().Instantiate(*effect, &art.transform());
    Transform* hotspot = art.transform().parent();
    // The effect is a child of the art but is placed at the hotspot's position. Without a hotspot
    // it stays where Instantiate put it.
    if (instance && hotspot) instance->transform().SetPosition(hotspot->position());
}

void QuizCtrl::Clear() {
    if (SoundManager* sound = SoundManager::GetInstance(world())) sound->QuizClear();
    Show(ClearObj);
    Hide(UIFlag);
    Hide(Explain);
    // Lowering the flag lets SetQuizCtrl open the quiz again. ClearListNum stays full until then,
    // and SetQuizCtrl takes that as the sign to reset.
    if (QuizPoster* poster = Poster()) poster->SetQuizRunning(false);
    Log::Info("QuizCtrl: all ", kCountryCount, " countries answered");
}

void QuizCtrl::BackContent() {
    QuizPoster* poster = Poster();
    if (!poster) return;
    // FlagsViewShown gives a reference, so this assignment flips the poster's value before
    // ClothesAndFlagesChange runs.
    poster->FlagsViewShown() = !poster->FlagsViewShown();
    poster->ClothesAndFlagesChange();
    Hide(ClearObj);
}

void QuizCtrl::QuizOff() {
    OffHint();  // also takes the hint particle off the poster, and ends a celebration
    // The stopped celebration can no longer hide its own mark, so it is done here.
    Hide(RightMark);
    QuizReset();
    if (QuizPoster* poster = Poster()) poster->SetQuizRunning(false);
    Hide(UIFlag);
    Hide(QuizBand);
    Hide(Explain);
}

// Forgets all progress and makes the art transparent. The covers are not put back here;
// SetQuizCtrl shows them when the quiz next opens.
void QuizCtrl::QuizReset() {
    for (const Ref<SceneObject>& art : OriObjects) {
        // A fade still running on the country's zone would raise the art again.
        if (QuizBoxCollider* zone = ZoneOf(art)) zone->StopFade();
        SetAlpha(art, 0);
    }
    ClearListNum.clear();
    CompleteNum = 0;
}

void QuizCtrl::SetFlagAction(bool value) {
    if (Animator* animator = UIFlag ? UIFlag->GetComponent<Animator>() : nullptr) animator->SetBool("Action", value);
}

}  // namespace orv
