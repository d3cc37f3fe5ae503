#pragma once
// The flag quiz's controller: it asks every country once in random order by its spoken name and
// its flag. The hint sparkles on the asked country only once the child has had time to look
// (kHintSeconds), or at once after a wrong press. A right answer (a press on the country or the
// flag dropped on it) plays the country with the right-answer sound, the effect and the check
// mark, and the next question opens when that celebration is over; the completion screen shows
// after the last one. A wrong press shakes the pressed tile. It raises the poster's quiz flag
// while the quiz runs.

#include <string>
#include <vector>

#include "app/common/ContentLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class QuizBoxCollider;
class SceneObject;
class UiImage;
class World;

class QuizCtrl : public Component, public QuizAnswers {
public:
    static void Reflect(TypeBuilder<QuizCtrl>& type);
    static QuizCtrl* GetInstance(const World& world);
    static QuizCtrl* GetInstance();  // in the latest world

    void Awake() override;
    void Start() override;

    void SetQuizCtrl();
    void RightCountry() override;
    void WrongCountry(int country) override;
    void QuizOff() override;
    int AskedCountry() const override { return RandNum; }
    void BackContent();
    void QuizReset();
    void SetHint();
    void OffHint();

    Ref<SceneObject> ClothesBand;
    Ref<SceneObject> FlagBand;
    Ref<SceneObject> QuizBand;
    Ref<SceneObject> Particle;
    Ref<SceneObject> UIFlag;
    Ref<UiImage> Fixed_UI_Flag;
    std::vector<std::string> FlagsSprite;  // content paths, by country number - 1
    Ref<SceneObject> Explain;
    Ref<SceneObject> ClearObj;
    Ref<SceneObject> RightMark;  // the check mark over the flag while a right answer is celebrated
    int RandNum = 0;
    int CompleteNum = 0;
    std::vector<Ref<SceneObject>> OriObjects;
    std::vector<Ref<SceneObject>> BlackObjects;
    std::vector<Ref<SceneObject>> HintObjects;
    std::vector<int> ClearListNum;

private:
    QuizPoster* Poster() const;  // the scene controller; nullptr (logged) when the scene has none
    void SelectCountry();
    void Clear();
    bool QuestionOpen() const;
    void SetFlagAction(bool value);
    void ShowEffect(SceneObject& art);
    void RevealIfCovered(int country);
    static QuizBoxCollider* ZoneOf(const Ref<SceneObject>& art);  // the drop zone that reveals `art`
    Routine SetHintCorutine();
    // The check mark pops up; after kCelebrationSeconds the answered country goes back to rest
    // (it grows to about twice its size and would take presses meant for its neighbours) and the
    // next question opens, or the completion screen.
    Routine Celebrate(int answered);
    void EndCelebration(int answered);

public:
    static constexpr float kHintSeconds = 5.0f;
    static constexpr float kCelebrationSeconds = 2.0f;
};

}  // namespace orv
