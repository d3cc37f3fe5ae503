// The mixer through the offline sink: sources are heard at their volumes, loops are seamless,
// one-shots overlap and outlive Stop and clip changes, pauses hold their place, every change
// ramps without a click, the limiter holds any number of loud sources under full scale, bad
// values are logged and ignored, and the same calls give the same samples.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/diag/Log.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Drives sources from the main thread and inspects the samples the mixer produces. Calls on a
// source reach the mixer when the world steps, and positions and ended clips come back the same
// way, so the tests step before they render or read a time. The usual pattern is a change, a Frame
// of one ramp length to let the gain settle, then a Render whose samples or levels are measured.
// RenderScript builds a fresh world for each run, and the last test calls the mixer directly from
// a second thread instead of going through the sink.
constexpr int kRampFrames = 240;        // 5 ms at 48 kHz
constexpr int kFrameSamples = 800;      // one 60 Hz frame of audio
// About 0.3536, the RMS of a sine of amplitude 0.5; expected levels are this times the gains.
const double kSineRms = 0.5 / std::sqrt(2.0);

// Made at the mixer rate, so no conversion stands between the clip and the expected values.
AudioClipRef Sine(double frequency, double seconds = 1.0, double amplitude = 0.5) {
    return MakeAudioClip("sine", 1, kMixerRate, test::ToneSamples({frequency, amplitude, kMixerRate, 1, seconds}));
}
// With a constant signal each output sample is simply value times gain, so one sample is enough to
// read the gain. The frame count is truncated: 0.01 s gives 480 frames.
AudioClipRef Constant(float value, double seconds = 1.0) {
    return MakeAudioClip("dc", 1, kMixerRate,
                         std::vector<float>(static_cast<std::size_t>(seconds * kMixerRate), value));
}
std::vector<float> Left(const std::vector<float>& stereo) { return test::Channel(stereo, 2, 0); }

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { sink.Start(mixer); }

    // The world's object owns the source; the reference is good only while that object lives. A
    // null clip is accepted.
    AudioSource& Source(const std::string& name, AudioClipRef clip, float volume = 1.0f, bool loop = false) {
        auto& source = t->CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetVolume(volume);
        source.SetLoop(loop);
        return source;
    }
    // One frame of the world (sources publish), then `frames` of audio.
    std::vector<float> Frame(int frames = kFrameSamples) {
        // Stepping comes first; the other way round, a change would be heard one frame late.
        t.Step();
        return sink.Render(frames);
    }

    test::TestWorld t;
    Mixer& mixer = t->system<Mixer>();
    OfflineAudioSink sink;
};

TEST_F(MixerTest, EachSourceIsHeardAtItsVolume) {
    AudioSource& music = Source("Music", Sine(440), 0.2f, true);
    AudioSource& voice = Source("Voice", Sine(1000), 1.0f);
    music.Play();
    voice.Play();
    Frame(kRampFrames);
    // 4800 frames hold 44 whole periods of 440 Hz and 100 of 1000 Hz, so no partial period skews
    // the RMS.
    const std::vector<float> out = sink.Render(4800);
    EXPECT_NEAR(mixer.Level(music).rms, 0.2 * kSineRms, 1e-3);
    EXPECT_NEAR(mixer.Level(voice).rms, kSineRms, 1e-3);
    EXPECT_NEAR(mixer.Level(voice).peak, 0.5, 1e-3);
    // Tones of different frequency add by power: the root of 0.0707² + 0.3536² is about 0.3606.
    EXPECT_NEAR(test::Rms(Left(out)), std::hypot(0.2 * kSineRms, kSineRms), 1e-3);
    EXPECT_NEAR(test::MeasureFrequency(Left(out), kMixerRate), 1000.0, 5.0) << "the louder tone leads";

    voice.Stop();
    Frame(kRampFrames);
    sink.Render(4800);
    // Exact zero can be asked for because the fade-out was spent in the Frame before the measured
    // block.
    EXPECT_EQ(mixer.Level(voice).rms, 0.0f) << "the voice stopped";
    EXPECT_NEAR(mixer.Level(music).rms, 0.2 * kSineRms, 1e-3) << "the music goes on";
}

// The listener's master factor scales what is heard and leaves the level the app set alone.
TEST_F(MixerTest, AMasterVolumeScalesTheSourceOnTopOfItsVolume) {
    AudioSource& music = Source("Music", Sine(440), 0.2f, true);
    music.Play();
    music.SetMasterVolume(0.5f);
    Frame(kRampFrames);
    sink.Render(4800);
    // Volume 0.2 times master 0.5 gives a gain of 0.1; after the volume change below it is 1.0 *
    // 0.5.
    EXPECT_NEAR(mixer.Level(music).rms, 0.1 * kSineRms, 1e-3);
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);

    music.SetVolume(1.0f);  // the app changes its level; the factor stays
    Frame(kRampFrames);
    sink.Render(4800);
    EXPECT_NEAR(mixer.Level(music).rms, 0.5 * kSineRms, 1e-3);

    music.SetMasterVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(music.masterVolume(), 0.5f) << "not a number: logged and ignored";
    EXPECT_TRUE(Log::Contains("master volume"));
    music.SetMasterVolume(0.0f);
    Frame(kRampFrames);
    sink.Render(4800);
    EXPECT_EQ(mixer.Level(music).rms, 0.0f);
}

TEST_F(MixerTest, LoopsWithoutAGapAndEndsWhenNotLooping) {
    // Ten whole periods: a seamless loop renders the same wave as one long sine.
    AudioSource& looped = Source("Loop", Sine(1000, 0.01), 1.0f, true);
    looped.Play();
    Frame(kRampFrames);
    const std::vector<float> out = Left(sink.Render(4800));
    const std::vector<float> ideal = test::ToneSamples({1000, 0.5, kMixerRate, 1, 0.2});
    // The first 240 frames went to the ramp, so output frame i is clip frame (i + 240) % 480;
    // frame 240 is where the clip starts again.
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], ideal[(i + kRampFrames) % 480], 1e-6) << "frame " << i;

    AudioSource& once = Source("Once", Constant(0.25f, 0.01));  // 480 frames
    looped.Stop();
    once.Play();
    // The stopped loop fades out within the first 240 of these frames, so frame 479 holds the new
    // clip alone.
    const std::vector<float> end = Left(Frame(1000));
    // The last frame is still at full level: a clip that ends by itself is not faded out, and
    // silence starts right after it.
    EXPECT_NEAR(end[479], 0.25, 1e-6);
    EXPECT_EQ(end[480], 0.0f);
    EXPECT_TRUE(once.isPlaying()) << "the end is seen at the next frame";
    t.Step();
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0);
}

TEST_F(MixerTest, OneShotsOverlapAndOutliveStopAndClipChanges) {
    AudioSource& sfx = Source("SFX", Constant(0.1f), 0.5f);
    // 24000 frames long, while the checks up to the deactivation use 1360, so neither one-shot can
    // run out in between.
    const AudioClipRef click = Constant(0.25f, 0.5);
    sfx.PlayOneShot(click);
    sfx.PlayOneShot(click, 0.5f);
    EXPECT_FALSE(sfx.isPlaying()) << "one-shots are not the main clip";
    Frame(kRampFrames);
    // The one-shot's own scale multiplies the source's volume: 0.5 * (0.25 * 1 + 0.25 * 0.5) =
    // 0.1875.
    EXPECT_NEAR(Left(sink.Render(100)).back(), 0.5 * (0.25 + 0.125), 1e-6) << "both at the source's volume";
    EXPECT_EQ(sfx.clip()->name, "dc");

    sfx.Play();
    Frame(kRampFrames);
    EXPECT_NEAR(Left(sink.Render(100)).back(), 0.5 * (0.25 + 0.125 + 0.1), 1e-6);
    sfx.Stop();
    sfx.SetClip(Constant(0.4f));
    Frame(kRampFrames);
    EXPECT_NEAR(Left(sink.Render(100)).back(), 0.5 * (0.25 + 0.125), 1e-6) << "Stop and SetClip leave one-shots";

    sfx.SetVolume(1.0f);
    Frame(kRampFrames);
    EXPECT_NEAR(Left(sink.Render(100)).back(), 0.375, 1e-6) << "one-shots follow the source's volume";

    sfx.sceneObject().SetActive(false);
    Frame(kRampFrames);
    EXPECT_EQ(test::Peak(sink.Render(100)), 0.0) << "a deactivated source is silent, one-shots included";
    // Unlike Stop, deactivating gives up every voice of the source, one-shots too.
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, PauseHoldsThePlaceAndUnPauseResumesIt) {
    const AudioClipRef ramp = MakeAudioClip("ramp", 1, kMixerRate, [] {
        std::vector<float> v(48000);
        // Each sample is its own position in seconds, so at full volume an output value tells
        // which frame was played.
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i) / 48000.0f;
        return v;
    }());
    AudioSource& source = Source("S", ramp);
    source.Play();
    Frame(4800);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    Frame(kRampFrames);  // fades out, still moving
    // The step brings the mixer's position back to the source before it is read. It includes the
    // fade: 4800 + 240 frames, or 0.105 s.
    const double held = (t.Step(), source.time());
    EXPECT_NEAR(held, (4800.0 + kRampFrames) / kMixerRate, 1e-9);
    EXPECT_EQ(test::Peak(Frame(4800)), 0.0);
    EXPECT_EQ(source.time(), held);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    const std::vector<float> resumed = Left(Frame(kRampFrames + 10));
    // The last of 250 frames is 249 past the held position, frame 5289, and the ramp is over by
    // then, so the value is not scaled down.
    EXPECT_NEAR(resumed.back(), (held * kMixerRate + kRampFrames + 9) / 48000.0, 1e-6) << "from where it paused";

    source.SetTime(0.75);
    t.Step();
    EXPECT_DOUBLE_EQ(source.time(), 0.75);
    // The very first sample has the value of frame 36000, so the seek takes effect at once,
    // without a fade-in.
    EXPECT_NEAR(Left(sink.Render(1))[0], 0.75, 1e-6) << "a seek moves the playing clip";
}

// On a constant clip of 1.0 any jump in gain is a jump in the output. A full swing spread over 240
// frames moves 1/240, about 0.0042, per sample, which is the bound.
TEST_F(MixerTest, EveryChangeRampsWithoutAClick) {
    AudioSource& source = Source("DC", Constant(1.0f), 1.0f, true);
    AudioSource& other = Source("Other", Constant(1.0f), 0.0f, true);
    // The order matters: each entry acts on the state the ones before it left.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"start", [&] { source.Play(); }},
        {"quieter", [&] { source.SetVolume(0.2f); }},
        {"louder", [&] { source.SetVolume(1.0f); }},
        {"restart while playing", [&] { source.Play(); }},
        {"mute", [&] { source.SetMute(true); }},
        {"unmute", [&] { source.SetMute(false); }},
        {"pause", [&] { source.Pause(); }},
        {"unpause", [&] { source.UnPause(); }},
        {"swap sources", [&] { source.SetVolume(0.0f); other.Play(); other.SetVolume(0.7f); }},
        {"stop", [&] { other.Stop(); }},
    };
    float previous = 0.0f;
    for (const auto& [name, change] : changes) {
        change();
        // 1000 frames outlast the ramp, so every change starts from a settled level.
        std::vector<float> out = Left(Frame(1000));
        // Putting the last sample of the previous block in front makes a jump exactly at the block
        // boundary count too.
        out.insert(out.begin(), previous);
        EXPECT_LE(test::LargestStep(out), 1.0f / kRampFrames + 1e-6) << name;
        previous = out.back();
    }
    // A fade by frame time, as a routine would do it, stays smooth too.
    source.SetVolume(1.0f);
    Frame(1000);
    std::vector<float> fade;
    // Each frame lowers the volume by 1/60, about 0.0167. Applied at once that would be four times
    // the bound, so this passes only if the small steps are ramped as well.
    for (float v = 1.0f; v > 0.0f; v -= 1.0f / 60.0f) {
        source.SetVolume(std::max(v, 0.0f));
        const std::vector<float> out = Left(Frame());
        fade.insert(fade.end(), out.begin(), out.end());
    }
    EXPECT_LE(test::LargestStep(fade), 1.0f / kRampFrames + 1e-6);
}

TEST_F(MixerTest, LimiterKeepsManyLoudSourcesUnderFullScaleAndQuietMixesUntouched) {
    const AudioClipRef square = MakeAudioClip("square", 2, kMixerRate, [] {
        std::vector<float> v(2 * 48000);
        // The sign flips every 60 frames, giving a 400 Hz square wave, the same on both sides.
        for (std::size_t f = 0; f < v.size() / 2; ++f) v[2 * f] = v[2 * f + 1] = (f / 60) % 2 ? 1.0f : -1.0f;
        return v;
    }());
    std::vector<AudioSource*> loud;
    for (int i = 0; i < 32; ++i) loud.push_back(&Source("Loud" + std::to_string(i), square, 1.0f, true));
    // All start in the same step and so stay in phase: the raw sum swings to ±32.
    for (AudioSource* s : loud) s->Play();
    const std::vector<float> out = Frame(48000);
    EXPECT_LE(test::Peak(out), Limiter::kThreshold + 1e-6);  // and so under full scale
    EXPECT_GT(test::Peak(out), 0.9) << "limited, not muted";

    for (AudioSource* s : loud) s->sceneObject().SetActive(false);
    // Two seconds of silence let the limiter's gain return to one; any reduction left over would
    // scale the quiet mix and break the exact check.
    Frame(2 * 48000);  // the limiter recovers
    AudioSource& a = Source("A", Constant(0.3f), 0.5f, true);
    AudioSource& b = Source("B", Constant(-0.2f), 0.5f, true);
    a.Play();
    b.Play();
    Frame(kRampFrames);
    const std::vector<float> quiet = sink.Render(1000);
    for (const float s : quiet) ASSERT_FLOAT_EQ(s, 0.5f * 0.3f - 0.5f * 0.2f) << "below the threshold the sum is exact";
}

TEST_F(MixerTest, BadValuesAreLoggedAndChangeNothing) {
    AudioSource& source = Source("S", Sine(1000), 0.4f);
    struct Case {
        const char* what;
        std::function<void()> call;
        // The source's volume after the call, not the value passed in.
        float volume;
    };
    const std::vector<Case> cases{
        {"NaN volume", [&] { source.SetVolume(NAN); }, 0.4f},
        {"too loud", [&] { source.SetVolume(1.5f); }, 1.0f},
        {"negative", [&] { source.SetVolume(-0.1f); }, 0.0f},
        {"NaN time", [&] { source.SetTime(NAN); }, 0.0f},
        {"time past the end", [&] { source.SetTime(5.0); }, 0.0f},
        {"NaN one-shot scale", [&] { source.PlayOneShot(Sine(500), NAN); }, 0.0f},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count belongs to that call alone.
        Log::Clear();
        c.call();
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.what;
        EXPECT_EQ(source.volume(), c.volume) << c.what;
    }
    // The clip has 48000 frames, so 5 s is held at frame 47999.
    EXPECT_NEAR(source.time(), 1.0 - 1.0 / kMixerRate, 1e-9) << "clamped to the last frame";
    // Lets a one-shot that was wrongly accepted reach the mixer before the voices are counted.
    t.Step();
    EXPECT_EQ(mixer.activeVoices(), 0) << "the NaN one-shot was not played";

    Log::Clear();
    source.PlayOneShot(nullptr);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "no clip is allowed and plays nothing";

    AudioSource& hidden = Source("Hidden", Sine(1000));
    hidden.sceneObject().SetActive(false);
    hidden.Play();
    hidden.PlayOneShot(Sine(1000));
    // One for Play and one for PlayOneShot on the inactive object. The log was last cleared before
    // the null-clip calls, so those added none.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
    EXPECT_FALSE(hidden.isPlaying());
    EXPECT_EQ(test::Peak(Frame(1000)), 0.0);
}

TEST_F(MixerTest, VoicesBeyondTheTableAreDroppedWithAWarning) {
    // One-shots need no main clip on the source.
    AudioSource& sfx = Source("SFX", nullptr);
    // Quiet, so that the full table's sum can be checked exactly without the limiter acting, and a
    // second long, so that no voice ends before the count.
    const AudioClipRef click = Constant(0.001f);
    for (int i = 0; i < Mixer::kMaxVoices + 6; ++i) sfx.PlayOneShot(click);
    Frame();
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 6u);
    EXPECT_NEAR(Left(sink.Render(10)).back(), 0.001 * Mixer::kMaxVoices, 1e-5);
}

// The same calls in a fresh world, rendering as a device would after each frame.
std::uint64_t RenderScript(float musicVolume) {
    test::TestWorld t;
    OfflineAudioSink sink;
    sink.Start(t->system<Mixer>());
    auto& music = t->CreateObject("Music").AddComponent<AudioSource>();
    auto& sfx = t->CreateObject("SFX").AddComponent<AudioSource>();
    music.SetClip(Sine(440, 0.3));
    music.SetLoop(true);
    music.SetVolume(musicVolume);
    const AudioClipRef click = Sine(2000, 0.05, 0.8);
    std::vector<float> all;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 0) music.Play();
        // Fires on frames 3, 10, ... 87, with scales from 0.53 to 1.37, so one-shot scales above 1
        // are exercised too.
        if (frame % 7 == 3) sfx.PlayOneShot(click, 0.5f + 0.01f * frame);
        if (frame == 40) music.Pause();
        if (frame == 50) music.UnPause();
        if (frame == 70) music.SetTime(0.1);
        t.Step();
        const std::vector<float> out = sink.Render(kFrameSamples);
        all.insert(all.end(), out.begin(), out.end());
    }
    return HashSamples(all);
}

TEST(MixerDeterminism, SameCallsGiveTheSameSamples) {
    const std::uint64_t first = RenderScript(0.6f);
    EXPECT_EQ(RenderScript(0.6f), first);
    EXPECT_NE(RenderScript(0.59f), first) << "the hash sees a small volume change";
}

TEST_F(MixerTest, AudioThreadRendersWhileTheMainThreadChangesSources) {
    std::vector<AudioSource*> sources;
    // Clips of 2400 frames; the odd ones loop and the even ones end by themselves while the main
    // thread keeps changing them.
    for (int i = 0; i < 8; ++i) sources.push_back(&Source("S" + std::to_string(i), Sine(200 + 100 * i, 0.05), 0.5f, i % 2 == 1));
    std::atomic<bool> running{true};
    std::atomic<bool> bounded{true};
    std::thread device([&] {
        std::vector<float> block(2 * 512);
        while (running) {
            // The device thread is the only one rendering here: the main thread steps the world
            // and never calls the sink.
            mixer.Render(block.data(), 512);
            for (const float s : block)
                if (!std::isfinite(s) || std::abs(s) > 1.0f) bounded = false;
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        // 8 sources and 5 actions share no factor, so every 40 frames each source receives each
        // action once.
        AudioSource& s = *sources[frame % sources.size()];
        switch (frame % 5) {
        case 0: s.Play(); break;
        case 1: s.PlayOneShot(Sine(900, 0.02)); break;
        // Frames in this case end in 2 or 7, so the volume is 0.2 or 0.7, always in range.
        case 2: s.SetVolume(0.1f * (frame % 10)); break;
        case 3: s.Stop(); break;
        case 4: s.sceneObject().SetActive(frame % 3 != 0); break;
        }
        t.Step();
    }
    // Must be cleared before the join, or the device loop would never end; the flag is read once
    // the thread has finished.
    running = false;
    device.join();
    EXPECT_TRUE(bounded);
}

}  // namespace
}  // namespace orv
