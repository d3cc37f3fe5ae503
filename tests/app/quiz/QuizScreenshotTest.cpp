// The quiz drawn offscreen by the real renderer over the printed poster, as the camera above the
// print sees it: the question with its flag, the hint that comes later, a wrong and a right answer, a drag,
// and the completion screen. The pictures are written beside the test for review; the checks make
// sure the parts a child needs are on screen where they belong.

#include "tests/app/poster/PrintedPoster.h"
#include "tests/app/quiz/QuizWorld.h"
#include "tests/support/PixelCount.h"
#include "tests/support/ScreenshotRig.h"

namespace orv {
namespace {

class QuizScreenshots : public test::QuizWorld {
protected:
    void SetUp() override {
        test::QuizWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(rig_.Open(world(), test::Content()));
        test::AddPrintedPoster(world());
    }

    Image Shot(const std::string& name) {
        return rig_.Shot(world(), std::string(ORVANTA_QUIZ_SHOT_DIR) + "/quiz-" + language + "-" + name + ".png");
    }

    test::ScreenshotRig rig_;
};

TEST_P(QuizScreenshots, QuestionDragAndCompletion) {
    StartQuiz();
    const int asked = quiz().RandNum;
    t->Step(20);
    const Image question = Shot("question");
    const auto warm = [](int r, int g, int b) { return r > 230 && g > 190 && b < 170; };  // the gold sparkles
    const Vec2 hint = TileOnScreen(asked);
    EXPECT_LT(test::CountPixels(question, hint, 40, warm), 5) << "the asked country does not glow as the question opens";
    t->Step(FramesFor(QuizCtrl::kHintSeconds));
    EXPECT_GT(test::CountPixels(Shot("hint"), hint, 40, warm), 20) << "later the hint sparkles on the asked country";

    const Rect flag = FixedFlag().GetComponent<RectTransform>()->screenRect();
    EXPECT_GT(flag.max.x - flag.min.x, 140.0f) << "the flag is big enough to read and to grab";
    EXPECT_LT(flag.max.x, 640.0f);
    EXPECT_LT(flag.max.y, 360.0f) << "the flag waits in the bottom-left corner, under the child's thumb";

    const Rect start = flag;
    t->script().Drag(world().time().frameCount + 1, (start.min + start.max) / 2.0f, {640, 420}, 40);
    t->Step(20);
    Shot("drag");
    t->Step(30);

    // A wrong press: the pressed tile shakes, tinted, with its red mark.
    const int wrong = asked % kCountryCount + 1;
    PressTile(wrong);
    t->Step(6);
    const auto red = [](int r, int g, int b) { return r > 200 && g < 90 && b < 100; };
    EXPECT_GT(test::CountPixels(Shot("wrong"), TileOnScreen(wrong, 0.3f, 0.3f), 25, red), 100) << "the no mark";
    t->Step(FramesFor(1.0f));
    // A right answer: the check mark over the flag while the country plays and takes its colours.
    PressTile(asked);
    t->Step(30);
    const Image right = Shot("right");
    const Rect mark = QuizUi("QuizPanel/RightMark").GetComponent<RectTransform>()->screenRect();
    const auto green = [](int r, int g, int b) { return g > 150 && r < 120 && b < 160; };
    EXPECT_GT(test::CountPixels(right, (mark.min + mark.max) / 2.0f + Vec2{0, 40}, 30, green), 300) << "the check mark";
    t->Step(FramesFor(QuizCtrl::kCelebrationSeconds));

    AnswerAll();
    t->Step(70);
    const Image done = Shot("completion");
    const Rect trophy = QuizUi("ClearObj/Frame/Trophy").GetComponent<RectTransform>()->screenRect();
    const auto gold = [](int r, int g, int b) { return r > 220 && g > 160 && b < 120; };
    EXPECT_GT(test::CountPixels(done, (trophy.min + trophy.max) / 2.0f, 30, gold), 300) << "the trophy shows";
    TapUi(QuizUi("ClearObj/Frame/Flags/Flag_04"));
    t->Step(20);
    Shot("explained");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, QuizScreenshots, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
