// The quiz's edges on the real main scene: entering and leaving at odd moments, answers with no
// question open, a missing hint anchor, a flag pressed and let go, and the explanation bands.

#include "app/common/PassportStamps.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/quiz/QuizWorld.h"

namespace orv {
namespace {

using QuizEdges = test::QuizWorld;

int WrongCountry(int asked) { return asked % kCountryCount + 1; }

TEST_P(QuizEdges, AnswersWithNoQuestionOpenChangeNothing) {
    // Quiz off.
    quiz().RightCountry();
    EXPECT_EQ(quiz().CompleteNum, 0);
    EXPECT_TRUE(quiz().ClearListNum.empty());
    EXPECT_EQ(world().Find("IcePartical"), nullptr);

    EXPECT_FALSE(world().preferences().HasKey(kPassportKey)) << "no answer, nothing in the passport";

    // Completed: the 21st answer was the last one counted, and each answer went in the passport.
    StartQuiz();
    AnswerAll();
    for (int n = 1; n <= kCountryCount; ++n) EXPECT_TRUE(PassportTaskDone(world().preferences(), n, PassportTask::Quiz)) << n;
    ASSERT_TRUE(Shows("ClearObj"));
    const std::vector<int> solved = quiz().ClearListNum;
    quiz().RightCountry();
    EXPECT_EQ(quiz().CompleteNum, kCountryCount);
    EXPECT_EQ(quiz().ClearListNum, solved);
    EXPECT_TRUE(Log::Contains("QuizCtrl.RightCountry: no question is open"));
}

TEST_P(QuizEdges, EnteringAgainAfterACompletionNotSwitchedOffStartsAFreshQuiz) {
    StartQuiz();
    AnswerAll();
    ASSERT_EQ(quiz().ClearListNum.size(), static_cast<std::size_t>(kCountryCount));
    quiz().SetQuizCtrl();  // would draw forever with every country solved
    EXPECT_TRUE(main()._isQuiz);
    EXPECT_EQ(quiz().CompleteNum, 0);
    EXPECT_TRUE(quiz().ClearListNum.empty());
    EXPECT_FALSE(Shows("ClearObj"));
    for (int n = 1; n <= kCountryCount; ++n) EXPECT_TRUE(Covered(n)) << n;
    EXPECT_GE(quiz().RandNum, 1);
}

TEST_P(QuizEdges, EnteringWhileRunningOnlyCancelsThePendingHint) {
    StartQuiz();
    const int asked = quiz().RandNum;
    quiz().SetQuizCtrl();
    t->Step(12);
    EXPECT_EQ(quiz().RandNum, asked);
    EXPECT_FALSE(Shows("HintParticle"));
}

TEST_P(QuizEdges, LeavingMidQuizResetsAndTheNextQuizStartsEmpty) {
    StartQuiz();
    PressCountry(quiz().RandNum);
    t->Step(FramesFor(QuizCtrl::kCelebrationSeconds));
    PressCountry(quiz().RandNum);
    ASSERT_EQ(quiz().CompleteNum, 2);
    const int solved = quiz().ClearListNum[0];
    t->Step(8);
    TapUi(Named("FlagBtn"));  // switching the view ends the quiz
    EXPECT_FALSE(main()._isQuiz);
    EXPECT_FALSE(Shows("QuizBand"));
    EXPECT_FALSE(Shows("HintParticle"));
    EXPECT_TRUE(quiz().ClearListNum.empty());
    EXPECT_FLOAT_EQ(ArtAlpha(solved), 0.0f);
    StartQuiz();
    EXPECT_EQ(quiz().CompleteNum, 0);
    EXPECT_TRUE(Covered(solved));
}

TEST_P(QuizEdges, ACountryWithoutAHintAnchorStillWorks) {
    StartQuiz();
    const int asked = quiz().RandNum;
    quiz().HintObjects[static_cast<std::size_t>(asked - 1)] = {};
    quiz().SetHint();
    EXPECT_FALSE(Shows("HintParticle"));
    PressCountry(asked);
    EXPECT_EQ(quiz().CompleteNum, 1);
}

TEST_P(QuizEdges, WrongDropsAndAFlagLetGoGiveNothing) {
    StartQuiz();
    const int asked = quiz().RandNum;
    TapUi(FixedFlag());  // pressed and let go without moving
    t->Step(2);          // the release reaches the next fixed step
    EXPECT_FALSE(Shows("Drag_UI_Flag"));
    EXPECT_FLOAT_EQ(FixedFlag().GetComponent<CanvasGroup>()->alpha, 1.0f);
    DragFlagTo(WrongCountry(asked), 1);  // straight there, over no other zone
    EXPECT_EQ(quiz().CompleteNum, 0);
    EXPECT_TRUE(Covered(WrongCountry(asked)));
    EXPECT_FALSE(Shows("Drag_UI_Flag")) << "lifting the finger ends the drag";
    EXPECT_FLOAT_EQ(FixedFlag().GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_P(QuizEdges, ExplanationBandsShowOneCountryAndReplayTheirAnimation) {
    StartQuiz();
    quiz().ClearObj->SetActive(true);  // the bands live on the completion screen
    ASSERT_NE(ExplainBandCtrl::GetInstance(), nullptr);
    ExplainBandCtrl& bands = *ExplainBandCtrl::GetInstance();
    LegacyAnimation& animation = *bands.sceneObject().GetComponent<LegacyAnimation>();
    for (const int k : {1, 7, kCountryCount}) {
        bands.View(k);
        for (int n = 1; n <= kCountryCount; ++n)
            EXPECT_EQ(bands.Nations[static_cast<std::size_t>(n - 1)]->activeSelf(), n == k) << k << " " << n;
        EXPECT_TRUE(animation.isPlaying());
        EXPECT_FLOAT_EQ(animation.time(), 0.0f);
        t->Step(2);
    }
    animation.Stop();
    bands.View(0);
    for (const Ref<SceneObject>& band : bands.Nations) EXPECT_FALSE(band->activeSelf());
    EXPECT_FALSE(animation.isPlaying()) << "View(0) leaves the animation alone";
    bands.View(kCountryCount + 1);
    EXPECT_TRUE(Log::Contains("ExplainBandCtrl.View: no explanation band 22"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, QuizEdges, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
