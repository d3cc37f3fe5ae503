#pragma once
// The real main scene with the poster in view, and what a child does in the quiz: press the
// quiz button, press a country, drag the fixed flag to a country's drop zone.

#include "app/common/CountryNumber.h"
#include "app/quiz/ExplainBandCtrl.h"
#include "app/quiz/QuizCtrl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "tests/app/poster/PosterWorld.h"

namespace orv::test {

inline std::string Nn(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

class QuizWorld : public PosterWorld {
protected:
    void SetUp() override {
        PosterWorld::SetUp();
        tracking->See();
        t->Step();
        ASSERT_NE(QuizCtrl::GetInstance(), nullptr);
    }

    QuizCtrl& quiz() { return *QuizCtrl::GetInstance(); }
    SceneObject& QuizArt(int number) { return *quiz().OriObjects[static_cast<std::size_t>(number - 1)]; }
    float ArtAlpha(int number) { return QuizArt(number).GetComponent<CanvasGroup>()->alpha; }
    bool Covered(int number) { return quiz().BlackObjects[static_cast<std::size_t>(number - 1)]->activeSelf(); }
    SceneObject& QuizUi(const std::string& path) {
        return Named("Posterband/ImageTarget_World/Artwork/QuizBand/QuizCanvas/" + path);
    }
    SceneObject& FixedFlag() { return QuizUi("QuizPanel/FixedFlag"); }

    void StartQuiz() { TapUi(Named("QuizBtn")); }

    // Frames at 60 a second that cover `seconds` and a little more.
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f) + 3; }
    // Answers every question that is left, each after the one before has been celebrated.
    void AnswerAll() {
        while (quiz().CompleteNum < kCountryCount && main()._isQuiz) {
            quiz().RightCountry();
            t->Step(FramesFor(QuizCtrl::kCelebrationSeconds));
        }
    }

    // Where the AR camera shows a point of a country's tile, the black cover the child sees in
    // the quiz: `across` and `up` are fractions of the tile's width and height from its middle.
    Vec2 TileOnScreen(int number, float across = 0, float up = 0) {
        const SceneObject& cover = *quiz().BlackObjects[static_cast<std::size_t>(number - 1)];
        const Vec2 size = cover.GetComponent<SpriteRenderer>()->size;
        const Vec3 at = cover.transform().TransformPoint({across * size.x, up * size.y, 0});
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(at);
        return {screen.x, screen.y};
    }
    void PressTile(int number, float across = 0, float up = 0) { Tap(TileOnScreen(number, across, up)); }
    // Presses the fixed flag and drags it onto the country's tile in `frames` moves, then lifts
    // the finger.
    void DragFlagTo(int number, int frames = 30) {
        const Rect r = FixedFlag().GetComponent<RectTransform>()->screenRect();
        t->script().Drag(world().time().frameCount + 1, (r.min + r.max) / 2.0f, TileOnScreen(number), frames);
        t->Step(frames + 4);
    }
};

}  // namespace orv::test
