// A whole quiz played on the real main scene, as a child plays it: the quiz button, right and
// wrong presses on the poster through the AR camera, flags dragged onto drop zones, the
// completion screen with its explanation bands, and the way back.

#include <set>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tests/app/quiz/QuizWorld.h"

namespace orv {
namespace {

using QuizPlay = test::QuizWorld;
using test::ClipName;
using test::Nn;

TEST_P(QuizPlay, AWholeQuizByPressesAndDrags) {
    for (int n = 1; n <= kCountryCount; ++n) EXPECT_FLOAT_EQ(ArtAlpha(n), 0.0f) << "colour art starts unseen";
    EXPECT_FALSE(Shows("QuizBand"));

    StartQuiz();
    EXPECT_TRUE(main()._isQuiz);
    EXPECT_TRUE(Shows("QuizBand"));
    EXPECT_FALSE(Shows("ClothesView"));
    EXPECT_FALSE(Shows("FlagsView"));
    EXPECT_TRUE(Shows("Explain"));
    int asked = quiz().RandNum;
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_" + Nn(asked) + ".ogg");
    EXPECT_EQ(FixedFlag().GetComponent<UiImage>()->sprite, "Textures/Flags/Flag_" + Nn(asked) + ".png");
    t->Step(FramesFor(1.0f));
    EXPECT_FALSE(Shows("HintParticle")) << "the answer is not given away while the child looks";
    t->Step(FramesFor(QuizCtrl::kHintSeconds));
    ASSERT_TRUE(Shows("HintParticle")) << "the hint comes when the child needs it";
    EXPECT_EQ(Named("HintParticle").transform().parent()->sceneObject().name(), "Hint_" + Nn(asked));
    EXPECT_GT(Named("HintParticle").GetComponent<ParticleSystem>()->particleCount(), 0);

    std::set<int> seen;
    for (int answer = 1; answer <= kCountryCount; ++answer) {
        asked = quiz().RandNum;
        EXPECT_TRUE(seen.insert(asked).second) << "country " << asked << " asked twice";
        if (answer == 2) {  // a wrong press first: the quiz stays on its question
            const int wrong = asked % kCountryCount + 1;
            PressCountry(wrong);
            EXPECT_EQ(quiz().RandNum, asked);
            EXPECT_EQ(quiz().CompleteNum, 1);
            EXPECT_TRUE(Covered(wrong));
        }
        if (answer % 2) DragFlagTo(asked);
        else PressCountry(asked);
        EXPECT_EQ(quiz().CompleteNum, answer) << "answer " << answer << " for country " << asked;
        EXPECT_FALSE(Covered(asked));
        EXPECT_GT(ArtAlpha(asked), 0.0f) << "the colour art fades in";
        EXPECT_FALSE(Shows("Drag_UI_Flag")) << "a right answer ends the drag";
        EXPECT_FLOAT_EQ(FixedFlag().GetComponent<CanvasGroup>()->alpha, 1.0f);
        if (answer == 1) {
            EXPECT_NE(world().Find("IcePartical"), nullptr) << "the right-answer effect";
        }
        t->Step(FramesFor(QuizCtrl::kCelebrationSeconds));  // the next question comes after the celebration
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCountryCount));

    // Completed: the screen shows, the quiz flag is down, the band stays.
    EXPECT_TRUE(Shows("ClearObj"));
    EXPECT_FALSE(main()._isQuiz);
    EXPECT_TRUE(Shows("QuizBand"));
    EXPECT_FALSE(Shows("Explain"));

    // The explanation band shows the pressed flag's country, one at a time.
    TapUi(QuizUi("ClearObj/Frame/Flags/Flag_05"));
    EXPECT_TRUE(Shows("Nation_05"));
    TapUi(QuizUi("ClearObj/Frame/Flags/Flag_16"));
    EXPECT_FALSE(Shows("Nation_05"));
    const std::string band = QuizUi("ClearObj/Frame/ExplainBand/Nation_16/Text").GetComponent<Text>()->text;
    EXPECT_NE(band.find(language == "English" ? "Japan" : "일본"), std::string::npos) << band;

    // Back: the view from before the quiz returns and the quiz is reset.
    TapUi(QuizUi("ClearObj/Frame/BackBtn"));
    EXPECT_FALSE(Shows("ClearObj"));
    EXPECT_FALSE(Shows("QuizBand"));
    EXPECT_TRUE(Shows("ClothesView"));
    EXPECT_TRUE(quiz().ClearListNum.empty());
    for (int n = 1; n <= kCountryCount; ++n) EXPECT_FLOAT_EQ(ArtAlpha(n), 0.0f);
}

TEST_P(QuizPlay, EveryCountryCountsByADropAndByAPressAnywhereOnItsTile) {
    struct Way {
        const char* name;
        float across, up;  // where on the tile; a drop lands in the middle
        bool drop;
    };
    const Way ways[] = {{"drop", 0, 0, true},           {"press", 0, 0, false},       {"press left", -0.3f, 0, false},
                        {"press right", 0.3f, 0, false}, {"press top", 0, 0.3f, false}, {"press bottom", 0, -0.3f, false}};
    for (int n = 1; n <= kCountryCount; ++n) {
        for (const Way& way : ways) {
            SCOPED_TRACE("country " + std::to_string(n) + " by " + way.name);
            quiz().QuizOff();
            quiz().SetQuizCtrl();
            quiz().RandNum = n;  // the question asks for this country
            if (way.drop) DragFlagTo(n);
            else PressTile(n, way.across, way.up);
            EXPECT_EQ(quiz().ClearListNum, std::vector<int>{n});
            EXPECT_FALSE(Covered(n));
            t->Step(150);  // the celebration
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, QuizPlay, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
