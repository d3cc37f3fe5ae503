// The legacy player: wrap modes, Play/Stop/IsPlaying/Sample, the default clip from a scene
// file, and unknown clip names.

#include <gtest/gtest.h>

#include "engine/anim/LegacyAnimation.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Plays two small JSON clips on an object and its child in steps of an eighth of a second and
// compares position, rotation and playing state with values worked out from the keys. The fixture
// adds the clips in code, while the last test lets a scene file name them, which also covers the
// default clip and automatic play. A clip without a name goes by its file's stem and one without a
// wrap mode follows the player; Move shows both, and Bend brings its own. Play only starts a clip,
// and the steps that follow move it.
constexpr float kDt = 0.125f;

// x goes 0 -> 1 over one second.
constexpr const char* kMove = R"({"curves": [{"property": "position",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})";
// Turns the child by 180 degrees a second. Its name differs from the stem of the file it is
// written to, so a test can tell which of the two the player uses.
constexpr const char* kBend = R"({"name": "Bend", "wrapMode": "Loop", "curves": [{"path": "Card", "property": "rotation",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}]})";

class LegacyAnimationTest : public ::testing::Test {
protected:
    // The order of the AddClip calls matters: the first clip added, Move, becomes the default. The
    // child has to be named "Card" for the path in Bend to find it.
    void SetUp() override {
        t.Write("Animations/Move.json", kMove);
        t.Write("Animations/BendFile.json", kBend);
        SceneObject& object = t->CreateObject("Player");
        t->CreateObject("Card", &object.transform());
        player = &object.AddComponent<LegacyAnimation>();
        player->AddClip(LoadAnimationClip(t->resources(), "Animations/Move.json"));
        player->AddClip(LoadAnimationClip(t->resources(), "Animations/BendFile.json"));
    }
    float X() const { return player->transform().localPosition().x; }

    test::TestWorld t;
    LegacyAnimation* player = nullptr;
};

TEST_F(LegacyAnimationTest, WrapModesDecideWhatHappensAfterTheEnd) {
    struct Case {
        WrapMode mode;
        int frames;
        float x;
        bool playing;
    };
    // The first frame after Play already advances the clip, so n frames give n / 8 s. Ten frames
    // are 1.25 s: Once and ClampForever hold x = 1, Loop wraps to 0.25 and PingPong runs back to
    // 0.75. At 18 frames, 2.25 s, PingPong is going forward again at 0.25. Once and ClampForever
    // differ only in whether the clip still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, 4, 0.5f, true},          {WrapMode::Once, 10, 1.0f, false},
        {WrapMode::Loop, 10, 0.25f, true},        {WrapMode::Loop, 17, 0.125f, true},
        {WrapMode::PingPong, 10, 0.75f, true},    {WrapMode::PingPong, 18, 0.25f, true},
        {WrapMode::ClampForever, 10, 1.0f, true}, {WrapMode::ClampForever, 40, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", " << c.frames << " frames");
        // Needed between cases, because Play on a clip that is still playing would carry on from
        // its old time.
        player->Stop();
        player->wrapMode = c.mode;
        player->Play("Move");
        t.Step(c.frames, kDt);
        EXPECT_FLOAT_EQ(X(), c.x);
        EXPECT_EQ(player->IsPlaying("Move"), c.playing);
        EXPECT_EQ(player->isPlaying(), c.playing);
    }
}

TEST_F(LegacyAnimationTest, AClipsOwnWrapModeWinsOverThePlayers) {
    player->wrapMode = WrapMode::Once;
    player->Play("Bend");
    t.Step(6, kDt);  // 0.75 s into a looping 0.5 s clip
    EXPECT_TRUE(player->IsPlaying("Bend"));
    // 0.75 s wraps to 0.25 s, half of the clip, so half of 90 degrees. Under the player's Once it
    // would have ended at 90.
    EXPECT_NEAR(player->transform().Find("Card")->localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(LegacyAnimationTest, PlayStopAndSample) {
    player->Sample("Move", 0.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f) << "Sample writes at once";
    EXPECT_FALSE(player->isPlaying()) << "and plays nothing";

    player->Play("Move");
    t.Step(2, kDt);
    // A restart here would leave x at 0.25 after the next two frames instead of 0.5.
    player->Play("Move");
    t.Step(2, kDt);
    EXPECT_FLOAT_EQ(X(), 0.5f) << "Play on the playing clip keeps its time";

    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(X(), 0.5f) << "Stop writes nothing";
    player->Play("Move");
    t.Step(1, kDt);
    EXPECT_FLOAT_EQ(X(), 0.125f) << "after Stop, Play starts over";

    player->Play("Bend");
    EXPECT_FALSE(player->IsPlaying("Move")) << "one clip plays at a time";
    EXPECT_TRUE(player->IsPlaying("Bend"));
    player->Stop("Move");
    EXPECT_TRUE(player->IsPlaying("Bend")) << "stopping another clip leaves the playing one";
    player->Stop("Bend");
    EXPECT_FALSE(player->isPlaying());

    // Nothing is playing at this point, so the clip found playing below was started by the
    // activation.
    player->sceneObject().SetActive(false);
    player->sceneObject().SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Move")) << "playAutomatically plays the default clip (the first) when shown";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(LegacyAnimationTest, UnknownClipNamesAreLoggedOnceAndChangeNothing) {
    player->Play("Move");
    for (int i = 0; i < 3; ++i) {
        player->Play("Jump");
        player->Sample("Jump", 0.5f);
        EXPECT_FALSE(player->IsPlaying("Jump"));
        player->Stop("Jump");
        t.Step(1, kDt);
    }
    // Three frames of Move give 0.375, so the failed Play did not stop or restart it and the
    // failed Sample wrote no position. The repeated calls share one report.
    EXPECT_TRUE(player->IsPlaying("Move"));
    EXPECT_FLOAT_EQ(X(), 0.375f);
    EXPECT_EQ(Log::Texts(LogLevel::Error), std::vector<std::string>{"LegacyAnimation on 'Player': no clip named 'Jump'"});
}

TEST(LegacyAnimationScene, ClipsAndTheDefaultClipComeFromTheSceneFile) {
    test::TestWorld t;
    t.Write("Animations/Move.json", kMove);
    t.Write("Animations/BendFile.json", kBend);
    // One of the three files does not exist; the scene must still load, with the other two clips
    // usable.
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "Band", "children": [{"name": "Card"}],
        "components": [{"type": "LegacyAnimation", "fields": {
            "clips": ["Animations/Move.json", "Animations/BendFile.json", "Animations/Gone.json"],
            "clip": "Bend", "wrapMode": "PingPong"}}]}]})"));
    auto* player = t->Find("Band")->GetComponent<LegacyAnimation>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->defaultClip(), "Bend") << "named by the file, not by its stem";
    EXPECT_EQ(player->wrapMode, WrapMode::PingPong);
    EXPECT_TRUE(player->IsPlaying("Bend")) << "played automatically on activation";
    EXPECT_TRUE(Log::Contains("animation clip not loaded: Animations/Gone.json: cannot be read"));

    player->Stop();
    // Stop leaves the pose as it was, so the first key is written by hand before playing again.
    player->Sample(player->defaultClip(), 0.0f);
    // Without a name, Play takes the default clip, here Bend, and two frames turn the card by 45
    // degrees.
    player->Play();
    t.Step(2, kDt);
    EXPECT_NEAR(t->Find("Band/Card")->transform().localEulerAngles().y, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace orv
