// The sound manager's sources heard through the mixer in the real main scene: a narration that
// fades out under another while the music is ducked for a popup, and AllStop followed by new
// clips, which come back at the levels the sources last had.

#include "tests/app/poster/HeardPosterWorld.h"

namespace orv {
namespace {

using test::ClipName;

class SoundPaths : public test::HeardPosterWorld {
protected:
    // Frames of the world with their share of the mix, then `seconds` of the mix to measure
    // (spoken clips open with a little silence: half a second hears them).
    void Listen(int frames = 1, double seconds = 0.5) {
        for (int i = 0; i < frames; ++i) Frame();
        sink.RenderSeconds(seconds);
    }
    float Level(const Ref<AudioSource>& source) { return world().system<Mixer>().Level(*source).rms; }
};

TEST_P(SoundPaths, ANarrationFadesOutUnderTheNextWhileTheMusicStaysDucked) {
    PressCountry(5);
    t->Step(150);  // the name, then the popup's country music
    main().SetInfoBuilding();
    t->Step(90);
    ASSERT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Landmark_05.ogg");
    Listen();
    const float music = Level(sound().BGM);
    EXPECT_GT(Level(sound().Voice), 0.0f);
    EXPECT_GT(music, 0.0f);
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.0f) << "the ambient music is ducked while the popup is open";

    main().SetInfoCloth();
    float last = sound().Voice->volume();
    for (int step = 0; step < 4; ++step) {
        Listen(10, 0.05);
        const float now = sound().Voice->volume();
        EXPECT_LT(now, last) << "the landmark narration fades, step " << step;
        EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Landmark_05.ogg");
        last = now;
        EXPECT_NEAR(Level(sound().BGM), music, music * 0.5f) << "the country music goes on under the fade";
        EXPECT_EQ(Level(sound().AllBGM), 0.0f);
    }
    t->Step(40);
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Cloth_05.ogg");
    EXPECT_FLOAT_EQ(sound().Voice->volume(), 1.0f) << "the next narration starts at full volume";
    Listen();
    EXPECT_GT(Level(sound().Voice), 0.0f);
}

TEST_P(SoundPaths, AllStopLeavesTheAmbientAndAOneShotAndNewClipsPlayAtTheLastLevels) {
    sound().BgmVoiceChange(3);
    sound().BGM->SetVolume(0.3f);
    sound().Voice->SetVolume(0.6f);
    Listen();
    ASSERT_GT(Level(sound().Voice), 0.0f);
    sound().SFX_ButtonOn();
    sound().AllStop();
    Listen();
    EXPECT_EQ(Level(sound().BGM), 0.0f);
    EXPECT_EQ(Level(sound().Voice), 0.0f);
    EXPECT_GT(Level(sound().AllBGM), 0.0f) << "the ambient music goes on";
    EXPECT_GT(Level(sound().SFX), 0.0f) << "the click goes on";

    sound().BgmVoiceChange(9);
    Listen();
    EXPECT_EQ(ClipName(*sound().BGM), "Audio/Music/Country_09.ogg");
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Landmark_09.ogg");
    EXPECT_FLOAT_EQ(sound().BGM->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound().Voice->volume(), 0.6f);
    EXPECT_GT(Level(sound().BGM), 0.0f);
    EXPECT_GT(Level(sound().Voice), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SoundPaths, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
