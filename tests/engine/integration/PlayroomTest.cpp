// The engine modules working together in one scene (see Playroom.h): presses reach the UI before
// the colliders, a slider drag reaches an audio source through its binding, trigger entries
// happen once and drive the animator, the animator follows the buttons, and the mix holds each
// source at the volume the scene and the UI gave it.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/diag/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/engine/integration/Playroom.h"

namespace orv {
namespace {

using test::Playroom;
using Journal = std::vector<std::string>;
using Spot = std::function<Vec2(Playroom&)>;

const double kSineRms = test::kToneAmplitude / std::sqrt(2.0);
constexpr double kResampledTolerance = 0.03;  // relative: both clips went through the resampler
constexpr float kSliderY = 60;                // the track runs x 440..840

Spot Tile(int tile) {
    return [tile](Playroom& room) { return room.ScreenOfTile(tile); };
}
Spot Control(std::string path) {
    return [path](Playroom& room) { return room.ScreenOfControl(path); };
}
Spot WorldPoint(Vec3 point) {
    return [point](Playroom& room) { return room.ScreenOf(point); };
}
Spot ScreenPoint(Vec2 point) {
    return [point](Playroom&) { return point; };
}

void ExpectLevel(double measured, double volume, const char* what) {
    EXPECT_NEAR(measured, volume * kSineRms, volume * kSineRms * kResampledTolerance + 1e-6) << what;
}

// What the cases below rely on: the scene loads without a complaint, every collider takes part,
// and the Wave button really hides Tile1 (a ray through the button's centre hits it).
TEST(PlayroomTest, FixtureLoadsCleanlyAndHidesTile1UnderTheWaveButton) {
    Playroom room;
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
    EXPECT_EQ(room.t->system<Physics>().colliders().size(), static_cast<std::size_t>(test::kTiles + 2));
    const auto hit = room.t->system<Physics>().Raycast(
        Camera::Main(room.t.world())->ScreenPointToRay(room.ScreenOfControl("Wave")));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Tile1");
}

struct PressCase {
    const char* name;
    Spot from, to;  // where the touch begins and where it lifts, after four moves
    Journal expected;
};

TEST(PlayroomTest, PressesGoToTheUiFirstThenToTheColliderUnderTheFinger) {
    const PressCase cases[] = {
        {"a button over a tile takes the press", Control("Wave"), Control("Wave"), {"action 1"}},
        {"a tile in the middle", Tile(11), Tile(11), {"down Tile11", "up Tile11"}},
        {"the last tile", Tile(21), Tile(21), {"down Tile21", "up Tile21"}},
        {"the tile beside the covered one", Tile(2), Tile(2), {"down Tile2", "up Tile2"}},
        {"the gap between four tiles", WorldPoint({-5, 1.25f, 0}), WorldPoint({-5, 1.25f, 0}), {}},
        {"a release over another tile ends the press on the first", Tile(9), Tile(10), {"down Tile9", "up Tile9"}},
        {"a tile press released over a button does not click it", Tile(3), Control("Speak"), {"down Tile3", "up Tile3"}},
        {"a button press released over a tile clicks nothing", Control("Speak"), Tile(5), {}},
        {"a button tap runs its bindings in order", Control("Speak"), Control("Speak"), {"note speak"}},
        {"a tap on the slider track jumps the value", ScreenPoint({740, kSliderY}), ScreenPoint({740, kSliderY}),
         {"volume 0.75"}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Playroom room;
        room.Drag(c.from(room), c.to(room));
        EXPECT_EQ(room.TakeJournal(), c.expected);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    }
}

struct SlideCase {
    float toX;
    float value;
};

TEST(PlayroomTest, DraggingTheSliderSetsTheMusicVolumeThroughItsBinding) {
    const SlideCase cases[] = {{540, 0.25f}, {740, 0.75f}, {1000, 1.0f}, {200, 0.0f}};
    for (const SlideCase& c : cases) {
        SCOPED_TRACE("drag to x = " + std::to_string(c.toX));
        Playroom room;
        const Vec2 handle = room.ScreenOfControl("Volume/Handle Area/Handle");
        ASSERT_NEAR(handle.x, 640, 0.01) << "the handle starts at the value 0.5";
        room.Drag(handle, {c.toX, handle.y});
        EXPECT_NEAR(room.slider().value(), c.value, 1e-5);
        EXPECT_NEAR(room.music().volume(), c.value, 1e-5) << "the binding passed the slider's value";
        const Journal journal = room.TakeJournal();
        ASSERT_FALSE(journal.empty());
        char last[32];
        std::snprintf(last, sizeof last, "volume %.2f", c.value);
        EXPECT_EQ(journal.back(), last);
        room.Listen();
        ExpectLevel(room.LevelOf(room.music()), c.value, "the mix follows the new volume");
    }
}

TEST(PlayroomTest, TriggerEntersOnceAndCheersTheMascotOnce) {
    Playroom room;
    room.t.Step(5);
    EXPECT_TRUE(room.mascot().IsInState("Idle"));
    EXPECT_EQ(room.TakeJournal(), Journal{});

    room.piece().transform().SetPosition(test::kZoneCentre + Vec3(0.8f, 0, 0));  // overlapping the zone's edge
    room.t.Step(2);  // at least one fixed step
    const Journal entered{"enter Zone Piece", "enter Piece Zone"};
    EXPECT_EQ(room.TakeJournal(), entered);
    EXPECT_TRUE(room.mascot().IsInState("Cheer"));
    room.t.Step(15);
    EXPECT_NEAR(room.body().transform().localScale().x, 1.5f, 0.05f) << "the cheer clip is growing the body";

    room.piece().transform().SetPosition(test::kZoneCentre);  // deeper in, still overlapping
    room.t.Step(60);
    EXPECT_EQ(room.TakeJournal(), Journal{}) << "staying inside is no new entry";
    EXPECT_TRUE(room.mascot().IsInState("Idle")) << "the cheer ended and was not triggered again";
    EXPECT_EQ(room.body().transform().localScale(), Vec3(1, 1, 1)) << "back at rest";

    room.piece().transform().SetPosition(test::kPieceStart);
    room.t.Step(2);
    room.piece().transform().SetPosition(test::kZoneCentre);
    room.t.Step(2);
    EXPECT_EQ(room.TakeJournal(), entered) << "leaving and coming back is a new entry";
    EXPECT_TRUE(room.mascot().IsInState("Cheer"));
}

struct ButtonStep {
    const char* button;
    const char* state;  // the mascot's state right after the tap
};

TEST(PlayroomTest, AnimatorStatesFollowTheParametersTheButtonsSet) {
    Playroom room;
    const ButtonStep steps[] = {
        {"Rest", "Idle"},  // Action 0 from Idle: no transition
        {"Wave", "Wave"},
        {"Wave", "Wave"},  // already waving: no restart
        {"Rest", "Idle"},
        {"Wave", "Wave"},
    };
    for (const ButtonStep& step : steps) {
        SCOPED_TRACE(std::string("tap ") + step.button);
        room.Tap(room.ScreenOfControl(step.button));
        EXPECT_EQ(room.mascot().currentStateName(), step.state);
    }
    EXPECT_EQ(room.TakeJournal(), (Journal{"action 0", "action 1", "action 1", "action 0", "action 1"}));

    // The waving state animates the body: 0.5 s later it has risen half a unit.
    const float bodyYBefore = room.body().transform().localPosition().y;
    room.t.Step(30);
    EXPECT_NEAR(room.body().transform().localPosition().y - bodyYBefore, 0.5f, 1e-3f);
    room.Tap(room.ScreenOfControl("Rest"));
    EXPECT_EQ(room.body().transform().localPosition(), Vec3(0, 0, 0)) << "Idle holds the body at rest";
}

TEST(PlayroomTest, MixHoldsTheExpectedSourcesAtTheExpectedVolumes) {
    Playroom room;
    const int rate = Mixer::kSampleRate;

    std::vector<float> mix = room.Listen();
    ExpectLevel(room.LevelOf(room.music()), 0.5, "music plays on awake at the scene's volume");
    EXPECT_EQ(room.LevelOf(room.voice()), 0.0f) << "the voice waits for the button";
    EXPECT_NEAR(test::MeasureFrequency(test::Channel(mix, 2, 0), rate), test::kMusicHz, 1.0);
    ExpectLevel(test::Rms(mix), 0.5, "the mix is the music alone");

    room.Tap(room.ScreenOfControl("Speak"));
    EXPECT_TRUE(room.voice().isPlaying());
    mix = room.Listen();
    ExpectLevel(room.LevelOf(room.voice()), 1.0, "the voice at full volume");
    ExpectLevel(room.LevelOf(room.music()), 0.5, "the music unchanged");
    ExpectLevel(test::Rms(mix), std::sqrt(0.5 * 0.5 + 1.0), "the mix sums both");

    room.Drag(room.ScreenOfControl("Volume/Handle Area/Handle"), {300, kSliderY});
    EXPECT_EQ(room.music().volume(), 0.0f);
    mix = room.Listen();
    EXPECT_EQ(room.LevelOf(room.music()), 0.0f) << "the slider silenced the music";
    EXPECT_TRUE(room.music().isPlaying()) << "silenced, not stopped";
    EXPECT_NEAR(test::MeasureFrequency(test::Channel(mix, 2, 0), rate), test::kVoiceHz, 1.0);
    ExpectLevel(test::Rms(mix), 1.0, "the mix is the voice alone");

    room.sink.RenderSeconds(1.0);  // past the end of the one-second voice
    mix = room.Listen();
    EXPECT_FALSE(room.voice().isPlaying()) << "the voice ended";
    EXPECT_EQ(test::Peak(mix), 0.0) << "nothing audible is left";
}

// Everything a run shows: the journal, the mascot's state and the hash of the mix.
std::string RunScript() {
    Playroom room;
    room.Tap(room.ScreenOfControl("Speak"));
    room.Drag(room.ScreenOfControl("Volume/Handle Area/Handle"), {560, kSliderY});
    room.Tap(room.ScreenOfControl("Wave"));
    room.Tap(room.ScreenOfTile(12));
    room.piece().transform().SetPosition(test::kZoneCentre);
    std::vector<float> mix;
    for (int i = 0; i < 5; ++i) {
        const std::vector<float> block = room.Listen();
        mix.insert(mix.end(), block.begin(), block.end());
    }
    std::string run;
    for (const std::string& entry : room.TakeJournal()) run += entry + "; ";
    return run + room.mascot().currentStateName() + "; " + std::to_string(HashSamples(mix));
}

TEST(PlayroomTest, TheSameScriptGivesTheSameRun) {
    const std::string first = RunScript();
    EXPECT_EQ(RunScript(), first);
}

}  // namespace
}  // namespace orv
