#pragma once
// The flag quiz's controller: it asks every country once in random order by its spoken name and
// its flag, places a hint on the asked country after 0.1 s, accepts right answers (a press on the
// country or the flag dropped on it) with the right-answer sound and effect, and shows the
// completion screen after the last one. It raises the poster's quiz flag while a question is open.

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
    Routine RestAfterCelebration();  // the answered country back to rest after a while

    static constexpr float kCelebrationSeconds = 1.2f;
};

}  // namespace orv
