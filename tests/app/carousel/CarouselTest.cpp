// The card pole of the real 3D card band, opened from a country's popup in the real main scene
// of each language: turns both ways at two frame rates, presses during a turn, the narration
// after it, puzzle-mode creation and putting the cards back.

#include "tests/app/poster/PosterWorld.h"

#include "app/carousel/PollCtrl.h"
#include "app/carousel/TouchPoll.h"
#include "engine/diag/Log.h"

#include <algorithm>

namespace orv {
namespace {

using test::ClipName;

// Open() spells this number out in its button path, so the two must change together.
constexpr int kCountry = 7;

class Carousel : public test::PosterWorld {
protected:
    // Opens country 7's popup with a press, then its card band with the popup's cards button.
    PollCtrl& Open() {
        tracking->See();
        t->Step();
        PressCountry(kCountry);
        TapUi(Named("UICanvas/FinishParent7/Cards_Btn"));
        PollCtrl* pole = PollCtrl::GetInstance(world());
        if (!pole) ADD_FAILURE() << "the card band has no carousel";
        return *pole;
    }
    // Taps a turn button's arrow where it is drawn: `across` and `up` are fractions of the
    // arrow picture's size from its middle.
    void PressTurn(PollCtrl& pole, bool turnRight, float across = 0, float up = 0) {
        SceneObject& button = pole.TurnBox[turnRight ? 0 : 1]->sceneObject();
        EXPECT_EQ(button.GetComponent<TouchPoll>()->TurnRight, turnRight);
        const Transform& arrow = *button.transform().Find("Arrow");
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(arrow.TransformPoint({across, up, 0}));
        t->script().Tap(world().time().frameCount + 1, {screen.x, screen.y});
        t->Step(1);
    }
    // Frames until `line` is logged, at most 10 s of them.
    int FramesUntilLogged(const char* line, float dt) {
        for (int frames = 1; frames <= static_cast<int>(10.0f / dt); ++frames) {
            t->Step(1, dt);
            if (Log::Contains(line)) return frames;
        }
        return -1;
    }
    std::string Narration(bool clothes) {
        char name[64];
        std::snprintf(name, sizeof name, "Audio/Voice/%s/%s_%02d.ogg", language.c_str(), clothes ? "Cloth" : "Landmark",
                      kCountry);
        return name;
    }
};

TEST_P(Carousel, EachButtonTurnsInAboutASecondAtAnyFrameRateAndNarratesTheFrontCard) {
    struct Case {
        bool turnRight;
        int arriving;  // index in CardBends of the card that comes to the front
        bool clothes;
        const char* endLine;
        float dt;
    };
    for (const Case& c : {Case{true, 2, true, "Left Turn End.", 1.0f / 60}, Case{false, 1, false, "Right Turn End.", 1.0f / 60},
                          Case{true, 2, true, "Left Turn End.", 1.0f / 20}, Case{false, 1, false, "Right Turn End.", 1.0f / 20}}) {
        SCOPED_TRACE(c.endLine + std::string(" at ") + std::to_string(static_cast<int>(1 / c.dt)) + " fps");
        SetUp();
        PollCtrl& pole = Open();
        SceneObject& arriving = *pole.CardBends[c.arriving];
        EXPECT_FALSE(pole.transform().GetChild(0)->sceneObject().activeSelf()) << "the puzzle backdrop is hidden";
        EXPECT_EQ(pole.TurnBox[0]->transform().localPosition(), (Vec3{-100, 0, -30}));
        Log::Clear();
        sound().Voice->SetVolume(0.0f);  // the narration then starts at once
        PressTurn(pole, c.turnRight);
        EXPECT_EQ(Log::Contains("right"), c.turnRight);
        EXPECT_FALSE(pole.TurnBox[0]->enabled()) << "no button can be pressed during the turn";
        EXPECT_EQ(arriving.transform().GetSiblingIndex(), static_cast<int>(arriving.transform().parent()->children().size()) - 1)
            << "the arriving card is on top";
        const float seconds = static_cast<float>(FramesUntilLogged(c.endLine, c.dt)) * c.dt;
        EXPECT_GE(seconds, 1.0f - c.dt) << "a turn takes about a second, plus a frame";
        EXPECT_LE(seconds, 1.0f + 2.0f * c.dt);
        EXPECT_TRUE(pole.NowCardBends()[0] == pole.CardBends[c.arriving]);
        EXPECT_LT(Distance(arriving.transform().position(), pole.Poll->transform().Find("Pos0")->position()), 0.002f)
            << "the card has come close to the front place";
        EXPECT_TRUE(pole.TurnBox[0]->enabled());
        t->Step(2);
        EXPECT_EQ(ClipName(*sound().Voice), Narration(c.clothes));
        TearDown();
    }
}

TEST_P(Carousel, EachArrowTurnsThePoleWhereverItIsPressedAndTheCardsDoNot) {
    struct Spot {
        float across, up;
    };
    for (const bool turnRight : {true, false}) {
        for (const Spot spot : {Spot{0, 0}, Spot{-0.35f, 0}, Spot{0.35f, 0}, Spot{0, 0.35f}, Spot{0, -0.35f}}) {
            SCOPED_TRACE((turnRight ? "left arrow at " : "right arrow at ") + std::to_string(spot.across) + ", " +
                         std::to_string(spot.up));
            SetUp();
            PollCtrl& pole = Open();
            PressTurn(pole, turnRight, spot.across, spot.up);
            EXPECT_FALSE(pole.TurnBox[0]->enabled()) << "the pole turns";
            TearDown();
        }
    }
    // A side card is no button: a press on it leaves the pole where it is.
    SetUp();
    PollCtrl& pole = Open();
    const Vec3 card = Camera::Main(world())->WorldToScreenPoint(pole.CardBends[1]->transform().position());
    t->script().Tap(world().time().frameCount + 1, {card.x, card.y});
    t->Step(1);
    EXPECT_TRUE(pole.TurnBox[0]->enabled());
}

TEST_P(Carousel, APressDuringATurnDoesNothingAndReINIPutsTheCardsBack) {
    PollCtrl& pole = Open();
    std::vector<Vec3> start;
    // Taken before the first turn, as the places ReINI() has to restore.
    for (const Ref<SceneObject>& card : pole.CardBends) start.push_back(card->transform().localPosition());
    Log::Clear();
    PressTurn(pole, false);
    t->Step(20);
    PressTurn(pole, false);  // mid-turn
    PressTurn(pole, true);
    // Long enough for a queued second turn to end as well, at about 60 frames a turn, so a count
    // of one shows that the presses were dropped.
    t->Step(120);
    const std::vector<std::string> lines = Log::Texts(LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Right Turn End."), 1) << "one turn only";
    EXPECT_FALSE(Log::Contains("Left Turn End."));
    EXPECT_TRUE(pole.NowCardBends()[0] == pole.CardBends[1]);

    // A second turn the same way, so ReINI() has more than one turn to undo.
    PressTurn(pole, false);
    t->Step(120);
    sound().Voice->SetVolume(0.0f);
    pole.ReINI();
    // Checked without a step in between: ReINI() moves the cards at once rather than over later
    // frames. Only the narration is given two frames.
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(Distance(pole.CardBends[i]->transform().localPosition(), start[i]), 0.01f) << "card " << i;
    EXPECT_TRUE(pole.NowCardBends()[0] == pole.CardBends[0]);
    t->Step(2);
    EXPECT_EQ(ClipName(*sound().Voice), Narration(false)) << "the landmark narration for the starting order";
}

TEST_P(Carousel, MadeInPuzzleModeItKeepsTheBackdropAndTheScenesButtonLayout) {
    tracking->See();
    t->Step();
    // The mode and country are set before the card band is made, without going through Open(),
    // whose popup route hides the backdrop and moves the buttons.
    main()._isJigsaw = true;
    main().NowCountryNum = kCountry;
    main().InfoView_3D_Card(kCountry);
    t->Step();
    PollCtrl& pole = *PollCtrl::GetInstance(world());
    EXPECT_TRUE(pole.transform().GetChild(0)->sceneObject().activeSelf());
    EXPECT_EQ(pole.TurnBox[0]->transform().localPosition(), (Vec3{-75, -60, -5}));
    EXPECT_EQ(pole.TurnBox[1]->transform().localScale(), (Vec3{40, 40, 1}));
    // No turn has been made yet, so card 2 still stands where its marker was placed.
    EXPECT_LT(Distance(pole.Poll->transform().Find("Pos2")->position(), pole.CardBends[2]->transform().position()), 1e-5f)
        << "the markers stand where the cards started";
}

// Each test above runs once per language, and the value also becomes part of the narration path.
INSTANTIATE_TEST_SUITE_P(BothLanguages, Carousel, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
