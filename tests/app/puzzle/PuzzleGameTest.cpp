// The jigsaw puzzle on the real main scene of each language: entered from the menu's puzzle
// mode, solved by dragging each offered piece through the board camera onto its place, and
// the reward popup's close going on to the next puzzle. Plus the piece game's guards.

#include <string>

#include "app/poster/MainCtrl.h"
#include "app/puzzle/ShakeCamera.h"
#include "engine/diag/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/puzzle/PuzzleScene.h"

namespace orv {
namespace {

using test::PuzzleScene;

// The reward popup of puzzle N is looked up under this path as FinishParentN. The path itself
// finds nothing once the shade has gone.
const std::string kReward = "Puzzle/RewardLayer/Reward";

TEST_P(PuzzleScene, AChildSolvesThePuzzleByDraggingEachPieceAndTheRewardGoesOnToTheNext) {
    // A fatal check inside a helper returns only from that helper. The wrapper ends the test as
    // well, so puzzle is not used after a failed opening.
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720));
    EXPECT_TRUE(puzzle->scaleIsBig());
    EXPECT_EQ(puzzle->PuzzleImage->mainTexture, "Textures/Puzzle/Puzzle_01.png");
    EXPECT_EQ(puzzle->PuzzleImage_gray->mainTexture, "Textures/Puzzle/Puzzle_01.png");
    EXPECT_EQ(ShownBoardPieces(), 0);

    // A piece let go over another piece's place flies back and stays on offer.
    Game_PieceDrag* first = Offered();
    ASSERT_NE(first, nullptr);
    // Taken before the drag, because the piece must return to exactly this position and not just
    // near it.
    const Vec3 rest = first->transform().position();
    // The middle place of the column nearest the offered piece (the top one when that is its own):
    // the straight way there crosses no other place.
    const int wrong = first->Num == 6 ? 3 : 6;
    // Piece 6 is dragged to place 3 and any other piece to place 6, so the target never matches
    // the piece.
    DragOfferedTo(*world().Find("Collider" + std::to_string(wrong)));
    EXPECT_EQ(Offered(), first);
    EXPECT_EQ(first->transform().position(), rest);
    EXPECT_EQ(ShownBoardPieces(), 0);

    // Touched its place during the drag, then let go far from it: placed all the same.
    const Vec3 cameraAt = BoardCamera().transform().localPosition();
    // The screen points of the place and the piece are worked out before the touch starts. The
    // whole gesture is then queued up front and played by the one Step call below.
    const Vec2 place = ScreenOf(*world().Find("Collider" + std::to_string(first->Num)));
    const int frame = world().time().frameCount + 1;
    t->script().At(frame, InputEvent::Touch(InputEventKind::TouchDown, 0, ScreenOf(first->sceneObject())));
    // The finger rests on the place from frame + 3 until frame + 6, then leaves for the screen's
    // corner. The last event falls ten frames from now, so twelve steps play it and leave two more
    // for its result.
    t->script().At(frame + 3, InputEvent::Touch(InputEventKind::TouchMove, 0, place));
    t->script().At(frame + 6, InputEvent::Touch(InputEventKind::TouchMove, 0, {5, 5}));
    t->script().At(frame + 9, InputEvent::Touch(InputEventKind::TouchUp, 0, {5, 5}));
    t->Step(12);
    EXPECT_EQ(ShownBoardPieces(), 1);
    EXPECT_NE(Offered(), first);

    // Starts at 2 because the gesture above placed the first piece. The order of the offers is not
    // fixed, so each round reads the number of the piece now on offer.
    for (int placed = 2; placed <= 9; ++placed) {
        Game_PieceDrag* piece = Offered();
        ASSERT_NE(piece, nullptr) << "piece " << placed;
        DragOfferedTo(*world().Find("Collider" + std::to_string(piece->Num)));
        EXPECT_EQ(ShownBoardPieces(), placed);
    }
    EXPECT_EQ(Offered(), nullptr);
    // Eight is expected although nine pieces show. After a single placed piece the counter reads
    // 1, so it equals the pieces on the board early on but is one short once the picture is
    // complete.
    EXPECT_EQ(Game().FinishPieceCount, 8);
    EXPECT_TRUE(Log::Contains("Finish"));
    // Gives the shakes time to end; the camera is then compared exactly with the position saved
    // before the first piece was placed.
    t->Step(20);
    EXPECT_EQ(BoardCamera().transform().localPosition(), cameraAt) << "the shakes put the camera back";

    MainCtrl& main = *MainCtrl::GetInstance(world());
    ASSERT_TRUE(main.InfoPopupOpen());
    EXPECT_EQ(main.NowCountryNum, 1);
    EXPECT_NE(world().Find(kReward + "/FinishParent1"), nullptr);

    // "Next" while the reward is open closes it through its own path: one step, no orphan.
    Game().PuzzleStop();
    t->Step(2);
    EXPECT_FALSE(main.InfoPopupOpen());
    EXPECT_EQ(world().Find(kReward + "/FinishParent1"), nullptr);
    // Exactly one step on from puzzle 1. If both the stop and the popup's close advanced the game,
    // this would be 3.
    EXPECT_EQ(puzzle->NowPuzzleNum(), 2);
    EXPECT_EQ(puzzle->PuzzleImage->mainTexture, "Textures/Puzzle/Puzzle_02.png");
    EXPECT_EQ(ShownBoardPieces(), 0);
    EXPECT_NE(Offered(), nullptr);
}

TEST_P(PuzzleScene, TheRewardShowsFigureAndLandmarkApartAndTheButtonsBehindItTakeNoPresses) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720));
    SolveAll();
    MainCtrl& main = *MainCtrl::GetInstance(world());
    ASSERT_TRUE(main.InfoPopupOpen());
    const Rect people = world().Find(kReward + "/FinishParent1/People")->GetComponent<RectTransform>()->screenRect();
    const Rect building = world().Find(kReward + "/FinishParent1/Building")->GetComponent<RectTransform>()->screenRect();
    EXPECT_LE(people.max.x, building.min.x) << "the figure stands beside its landmark, not behind it";
    EXPECT_EQ(world().Find(kReward + "/FinishParent1/Cards_Btn"), nullptr)
        << "no 3D cards button: the card band stands on the poster, which the puzzle hides";

    // An arrow press that came through would move the puzzle number off 1, and a reload would
    // empty the board, so the checks below notice either.
    for (const char* button : {"Puzzle/PuzzleBand/PrevBtn", "Puzzle/PuzzleBand/NextPuzzleBtn",
                               "Puzzle/PuzzleScale_Big/Buttons/ReloadBtn", "Puzzle/PuzzleScale_Big/Buttons/NextBtn"}) {
        SCOPED_TRACE(button);
        TapUi(*world().Find(button));
        EXPECT_TRUE(main.InfoPopupOpen());
        EXPECT_EQ(puzzle->NowPuzzleNum(), 1);
        EXPECT_EQ(ShownBoardPieces(), 9) << "the finished picture stays";
    }
    TapUi(*world().Find(kReward + "/FinishParent1/Close"));
    EXPECT_EQ(puzzle->NowPuzzleNum(), 2) << "closing the reward goes on to the next puzzle";
    EXPECT_EQ(world().Find(kReward), nullptr) << "the shade goes with the reward";
    // This button was dead in the loop above. That it works now shows the reward was blocking it,
    // not a tap that missed.
    TapUi(*world().Find("Puzzle/PuzzleBand/NextPuzzleBtn"));
    EXPECT_EQ(puzzle->NowPuzzleNum(), 3) << "and the buttons answer again";
}

TEST_P(PuzzleScene, AWindowResizedBetweenTwoStartsRewardsThePuzzleStarted) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720));
    ASSERT_TRUE(puzzle->scaleIsBig());
    // 1024 / 768 is about 1.33, below the 1.5 that selects the big layout, while 1280 / 720 is
    // about 1.78. The next start of a puzzle has to pick the small board.
    world().screen().width = 1024;
    world().screen().height = 768;
    TapUi(*world().Find("Puzzle/PuzzleBand/NextPuzzleBtn"));
    EXPECT_FALSE(puzzle->scaleIsBig());
    SolveAll();
    MainCtrl& main = *MainCtrl::GetInstance(world());
    ASSERT_TRUE(main.InfoPopupOpen());
    // The reward must follow the puzzle started on the small board, number 2, and not the one
    // opened on the big board.
    EXPECT_EQ(main.NowCountryNum, 2);
    EXPECT_NE(world().Find(kReward + "/FinishParent2"), nullptr);
}

TEST_P(PuzzleScene, TheLayoutFollowsTheAspectWithOnePointFiveBig) {
    // The ratios are about 1.33, exactly 1.5 and about 1.78. The middle case fixes the limit as
    // inclusive.
    const struct {
        int width, height;
        bool big;
    } cases[] = {{1024, 768, false}, {1500, 1000, true}, {1920, 1080, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_NO_FATAL_FAILURE(Open(c.width, c.height));
        EXPECT_EQ(puzzle->scaleIsBig(), c.big);
        // Index 1 is the big board and index 0 the small one; exactly one of them is active.
        EXPECT_EQ(puzzle->PuzzleScale_obj[1]->activeSelf(), c.big);
        EXPECT_EQ(puzzle->PuzzleScale_obj[0]->activeSelf(), !c.big);
        EXPECT_NE(Offered(), nullptr) << "the shown board offers a piece";
    }
}

TEST_P(PuzzleScene, ArrowsWrapAroundAndStepByOne) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720));
    // Only the sign of the arrow counts: 0 and 5 both step forward from 5 to 6, and -3 steps back
    // by one to 4. The first two rows wrap at the ends of the 21 puzzles.
    const struct {
        int from, arrow, to;
    } cases[] = {{21, 1, 1}, {1, -1, 21}, {5, 0, 6}, {5, 5, 6}, {5, -3, 4}};
    for (const auto& c : cases) {
        puzzle->SetNowPuzzleNum(c.from);
        puzzle->ArrowBtn(c.arrow);
        EXPECT_EQ(puzzle->NowPuzzleNum(), c.to) << c.from << " " << c.arrow;
    }
    // The last case ends on puzzle 4, so the picture has to be Puzzle_04.png, with the number
    // padded to two digits.
    char picture[40];
    std::snprintf(picture, sizeof picture, "Textures/Puzzle/Puzzle_%02d.png", cases[4].to);
    EXPECT_EQ(puzzle->PuzzleImage_gray->mainTexture, picture);
}

TEST_P(PuzzleScene, ReloadAndBadPieceNumbersLeaveAConsistentGame) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720));
    GameCtrl_1& game = Game();
    // PiecesOrder holds sample indexes from 0 while FindPieceOK takes piece numbers from 1, so
    // index 4 is passed as "5".
    game.FindPieceOK(std::to_string(game.PiecesOrder[0] + 1));
    ASSERT_EQ(ShownBoardPieces(), 1);
    // 0 and 10 lie just outside the range, and "3a" must be refused whole, not read as 3.
    for (const char* bad : {"0", "10", "x", "", "3a", "-1"}) {
        game.FindPieceOK(bad);
        EXPECT_TRUE(Log::Contains("is not a piece number from 1 to 9")) << bad;
    }
    EXPECT_EQ(ShownBoardPieces(), 1);
    EXPECT_EQ(game.FinishPieceCount, 1);
    // The order can differ after each reload, so one pass could meet the rule by chance.
    for (int reload = 0; reload < 20; ++reload) {
        game.ReloadBtn();
        EXPECT_EQ(ShownBoardPieces(), 0);
        EXPECT_EQ(game.FinishPieceCount, 0);
        EXPECT_NE(game.PiecesOrder[0], 0) << "the first piece offered is never the first sample";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PuzzleScene, ::testing::Values("Korean", "English"));

// Two pieces: the order is always 1, 0.
TEST(PieceGame, ATwoPieceBoardAlwaysOffersTheSecondSampleFirst) {
    test::TestWorld t;
    // SamplePieces refers to the objects by id, so index 0 is A and index 1 is B. Both start
    // inactive, so the one that shows later was switched on by the game.
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [
        {"id": 1, "name": "A", "active": false}, {"id": 2, "name": "B", "active": false},
        {"name": "Game", "components": [{"type": "GameCtrl_1", "fields": {
            "SamplePieces": [1, 2], "PiecesOrder": [0, 0]}}]}]})"));
    t.Step();
    GameCtrl_1& game = *t->Find("Game")->GetComponent<GameCtrl_1>();
    for (int i = 0; i < 10; ++i) {
        game.AllInitialize();
        EXPECT_EQ(game.PiecesOrder, (std::vector<int>{1, 0}));
        EXPECT_TRUE(game.SamplePieces[1]->activeSelf());
        EXPECT_FALSE(game.SamplePieces[0]->activeSelf());
    }
}

// One sine period of amplitude `amp` fading over the shake, back exactly at the start; both
// axes add, up-down first.
TEST(CameraShake, ASideShakeFollowsAFadingSineAndRestoresThePosition) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "Cam", "position": [1, 2, 3],
        "components": [{"type": "ShakeCamera"}]}]})"));
    // Matches the frame length used below, so each Step moves the shake by one fixed step of 0.01
    // s.
    t->SetFixedStep(0.01f);
    t.Step(1, 0.01f);
    ShakeCamera& shake = *t->Find("Cam")->GetComponent<ShakeCamera>();
    Transform& cam = shake.transform();
    // Over 0.1 s a frequency of 10 gives one full period and 5 gives half a period, which swings
    // to one side only.
    const struct {
        float amp, freq;
    } cases[] = {{0.05f, 10}, {0.2f, 5}};
    for (const auto& c : cases) {
        shake.SetOption(c.amp, c.freq);
        shake.StartLeftRightShake(0.1f);
        const float start = t->time().time;
        float largest = 0;
        // Nine steps stay inside the 0.1 s shake; the tenth would reach its end.
        for (int step = 0; step < 9; ++step) {
            t.Step(1, 0.01f);
            const float dt = t->time().fixedTime - start;
            // For amplitude 0.05 and frequency 10, at 0.02 s the sine is about 0.951 and the fade
            // 0.8, giving an offset of about 0.038.
            const float expected = std::sin(dt * c.freq * 6.28318f) * c.amp * (0.1f - dt) / 0.1f;
            EXPECT_NEAR(cam.localPosition().x - 1, expected, 1e-4f) << "step " << step;
            EXPECT_FLOAT_EQ(cam.localPosition().y, 2);
            largest = std::max(largest, std::abs(cam.localPosition().x - 1));
        }
        // Makes sure the camera really moved: the first case peaks near 0.038, well over its limit
        // of 0.015.
        EXPECT_GT(largest, c.amp * 0.3f);
        t.Step(3, 0.01f);
        EXPECT_FALSE(shake.shakingLeftRight());
        // Compared exactly, so the end of a shake has to put the saved position back; removing the
        // last offset by arithmetic could leave a rounding error.
        EXPECT_EQ(cam.localPosition(), (Vec3{1, 2, 3}));
    }
    shake.SetOption(0.05f, 10);
    shake.StartUpDownShake(0.1f);
    shake.StartLeftRightShake(0.1f);
    // 0.02 s into both shakes each axis is off its rest value, so starting the second did not
    // cancel the first. The twelve steps after the checks take both past their end.
    t.Step(2, 0.01f);
    EXPECT_NE(cam.localPosition().x, 1);
    EXPECT_NE(cam.localPosition().y, 2);
    t.Step(12, 0.01f);
    EXPECT_EQ(cam.localPosition(), (Vec3{1, 2, 3}));
    shake.StartLeftRightShake(0.0f);  // no length: ends at the first step, in place
    // The fade divides by the shake's length, so a length of zero has to end without using it, or
    // the position would not stay finite.
    t.Step(1, 0.01f);
    EXPECT_FALSE(shake.shakingLeftRight());
    EXPECT_EQ(cam.localPosition(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace orv
