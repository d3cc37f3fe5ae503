// What a child who cannot read sees and hears of an answer, on the real main scene: a wrong
// press makes the pressed tile say no (it shakes, red, with its mark) with the wrong-answer
// sound and brings the hint, and the country does not play as if it were the reward; a right
// answer is celebrated with a check mark before the next question opens; the hint waits; and
// neither a lost poster nor the next question cuts any of it short.

#include <algorithm>

#include "app/quiz/WrongTileShake.h"
#include "engine/math/Maths.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "tests/app/quiz/QuizWorld.h"

namespace orv {
namespace {

class QuizFeedback : public test::QuizWorld {
protected:
    // Another country than the asked one whose landmark would pop up in 3D when played.
    int WrongBuilding() { return quiz().RandNum == 13 ? 5 : 13; }
    WrongTileShake& Tile(int number) {
        return *quiz().BlackObjects[static_cast<std::size_t>(number - 1)]->GetComponent<WrongTileShake>();
    }
    bool LandmarkUp(int number) {
        return Named("Posterband/ImageTarget_World/Artwork/Hotspots/" + test::CountryName(number))
            .transform()
            .Find("Landmark3D")
            ->sceneObject()
            .activeSelf();
    }
    bool NoMarkShown(int number) { return Tile(number).transform().Find("No")->sceneObject().activeSelf(); }
    // The loudest the effect source was over the next frames.
    float EffectsHeard(int frames) {
        float loudest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            t->Step();
            sink.Render(800);
            loudest = std::max(loudest, world().system<Mixer>().Level(*sound().SFX).peak);
        }
        return loudest;
    }

    OfflineAudioSink sink;
};

TEST_P(QuizFeedback, AWrongPressSaysNoWithoutPlayingTheCountryAndBringsTheHint) {
    StartQuiz();
    t->Step(FramesFor(1.0f));
    ASSERT_FALSE(Shows("HintParticle"));
    const int asked = quiz().RandNum;
    const int wrong = WrongBuilding();
    sink.Start(world().system<Mixer>());
    EffectsHeard(FramesFor(1.5f));  // the quiz button's click has ended

    const Vec3 rest = Tile(wrong).transform().localPosition();
    PressTile(wrong);
    EXPECT_FALSE(LandmarkUp(wrong)) << "no landmark pops up for a wrong answer";
    EXPECT_TRUE(Tile(wrong).shaking());
    EXPECT_TRUE(NoMarkShown(wrong)) << "with its no mark";
    EXPECT_TRUE(Shows("HintParticle")) << "after a wrong try the hint shows at once";
    EXPECT_EQ(Named("HintParticle").transform().parent()->sceneObject().name(), "Hint_" + test::Nn(asked));
    EXPECT_GT(EffectsHeard(5), 0.0f) << "the wrong-answer sound";
    float moved = 0.0f;
    for (int i = 0; i < 20; ++i) {
        t->Step();
        moved = std::max(moved, Distance(Tile(wrong).transform().localPosition(), rest));
    }
    EXPECT_GT(moved, 0.002f) << "the tile shakes";
    t->Step(FramesFor(WrongTileShake::kSeconds));
    EXPECT_FALSE(Tile(wrong).shaking());
    EXPECT_EQ(Tile(wrong).transform().localPosition(), rest) << "and stands still where it was";
    EXPECT_FALSE(NoMarkShown(wrong));
    EXPECT_EQ(quiz().RandNum, asked);
    EXPECT_EQ(quiz().CompleteNum, 0);
}

TEST_P(QuizFeedback, ARightAnswerIsCelebratedBeforeTheNextQuestionAndAWrongPressMeanwhileRunsItsCourse) {
    StartQuiz();
    const int asked = quiz().RandNum;
    PressTile(asked);
    EXPECT_EQ(quiz().CompleteNum, 1);
    EXPECT_TRUE(Shows("RightMark")) << "a check mark over the flag";
    t->Step(FramesFor(1.6f));
    EXPECT_EQ(quiz().RandNum, asked) << "the next question waits while the right answer is celebrated";
    EXPECT_TRUE(Shows("RightMark"));

    const int wrong = asked % kCountryCount + 1;
    PressTile(wrong);  // near the celebration's end
    ASSERT_TRUE(Tile(wrong).shaking());
    t->Step(FramesFor(0.5f));
    EXPECT_FALSE(Shows("RightMark"));
    EXPECT_NE(quiz().RandNum, asked) << "the next question is open";
    EXPECT_TRUE(Tile(wrong).shaking()) << "the new question did not cut the wrong press short";
    EXPECT_FLOAT_EQ(QuizArt(asked).transform().parent()->localScale().x, asked == 11 ? 1.0f : 0.8f)
        << "the answered country is back at rest";
}

TEST_P(QuizFeedback, AnAnsweredCountryFinishesFadingInWhenThePosterComesBack) {
    StartQuiz();
    const int asked = quiz().RandNum;
    DragFlagTo(asked);
    t->Step(FramesFor(0.4f));
    const float halfway = ArtAlpha(asked);
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, 0.6f);
    tracking->Lose();
    t->Step(FramesFor(0.6f));  // the poster's content hides after 0.3 s
    tracking->See();
    t->Step(FramesFor(2.5f));
    EXPECT_GE(ArtAlpha(asked), 1.0f) << "the fade went on from where the lost poster stopped it";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, QuizFeedback, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
