// A scene file with two sources, as the app's sound setup has them: looping music at a low
// volume that starts by itself and a voice, driven by named messages and checked in the mix.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/diag/Log.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Builds a world from a scene file and then works its sources by object path and named message.
// SetUp writes both sound files before it loads the scene that names them, fetches the two sources
// and attaches the sink to the world's mixer. Listen then steps the world before it renders, so
// each message reaches the mixer, and LevelOf reads back what the mixer measured for one source.
const double kSineRms = 0.5 / std::sqrt(2.0);

class AudioSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteTone(t.contentRoot() / "Audio/Music/Ambient.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                        {440, 0.5, 44100, 2, 2.0});
        test::WriteTone(t.contentRoot() / "Audio/Voice/Name.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                        {1000, 0.5, 22050, 1, 0.5});
        // A fatal failure in SetUp makes gtest skip the test body, so a scene that fails to load
        // never leaves the null source pointers to be used.
        ASSERT_TRUE(t.LoadScene("Sound", R"({"objects": [
          {"id": 1, "name": "SoundManager", "children": [
            {"id": 2, "name": "AllBGM", "components": [{"type": "AudioSource",
              "fields": {"clip": "Audio/Music/Ambient.ogg", "volume": 0.2, "loop": true}}]},
            {"id": 3, "name": "Voice", "components": [{"type": "AudioSource",
              "fields": {"clip": "Audio/Voice/Name.wav", "volume": 1.5, "playOnAwake": false}}]}
          ]}
        ]})"));
        music = t->Find("SoundManager/AllBGM")->GetComponent<AudioSource>();
        voice = t->Find("SoundManager/Voice")->GetComponent<AudioSource>();
        sink.Start(t->system<Mixer>());
    }
    // A frame of the world, the ramps' 5 ms, then a tenth of a second to measure.
    void Listen() {
        t.Step();
        sink.Render(240);
        sink.Render(4800);
    }
    float LevelOf(const AudioSource& source) { return t->system<Mixer>().Level(source).rms; }

    // Declared before the sink, so the sink is destroyed first, while the mixer it was started
    // with still exists.
    test::TestWorld t;
    AudioSource* music = nullptr;
    AudioSource* voice = nullptr;
    OfflineAudioSink sink;
};

TEST_F(AudioSceneTest, SourcesFromTheFilePlayAtTheirVolumes) {
    EXPECT_TRUE(Log::Contains("volume 1.5 is outside 0..1")) << "an out-of-range volume in the file is reported";
    EXPECT_EQ(voice->volume(), 1.0f);
    EXPECT_TRUE(music->isPlaying()) << "play on awake";
    EXPECT_FALSE(voice->isPlaying());
    Listen();
    // 0.2 * 0.3536 gives about 0.0707, with 3% allowed, three times the voice's margin.
    EXPECT_NEAR(LevelOf(*music), 0.2 * kSineRms, 0.2 * kSineRms * 0.03);
    EXPECT_EQ(LevelOf(*voice), 0.0f);

    t->Find("SoundManager/Voice")->SendMessage("Play", {}, MessageReceiver::Required);
    t->Find("SoundManager/AllBGM")->SendMessage("SetVolume", 0.05f, MessageReceiver::Required);
    Listen();
    // The voice lasts 24000 frames at 48 kHz and one Listen takes 5040, so it is still sounding
    // here.
    EXPECT_NEAR(LevelOf(*voice), kSineRms, kSineRms * 0.01);
    EXPECT_NEAR(LevelOf(*music), 0.05 * kSineRms, 0.05 * kSineRms * 0.03);

    t->Find("SoundManager/Voice")->SendMessage("Stop");
    Listen();
    EXPECT_EQ(LevelOf(*voice), 0.0f) << "the voice stopped";
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_GT(LevelOf(*music), 0.0f);

    // Only the parent is switched off; both sources sit on its children.
    t->Find("SoundManager")->SetActive(false);
    Listen();
    const std::vector<float> rest = sink.Render(4800);
    for (const float s : rest) ASSERT_EQ(s, 0.0f) << "a deactivated manager is silent";
}

}  // namespace
}  // namespace orv
