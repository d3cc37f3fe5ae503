// File clips are decoded while they play: what the mixer renders from a file clip, in stepped
// and in threaded mode, through seeks, restarts and loops, is exactly what it renders from the
// same sound decoded whole; loading decodes nothing; short clips go through a bounded cache;
// damage found while playing is reported by the clip's name.

#include <gtest/gtest.h>

#include <sndfile.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioFileDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// A world with one source and an offline sink.
struct Player {
    // Must stay the first member: the source and mixer initialisers below already use the world.
    test::TestWorld t;
    OfflineAudioSink sink;
    AudioSource& source = t->CreateObject("Music").AddComponent<AudioSource>();
    Mixer& mixer = t->system<Mixer>();

    explicit Player(AudioClipRef clip, bool loop) {
        sink.Start(mixer);
        // Sound may begin only where a test calls Play; the cache test listens before that and
        // expects no open stream.
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
    }
    // A frame of the world, then `seconds` of sound in pieces of at most a tenth of a ring
    // (awaiting the worker before each in threaded mode).
    std::vector<float> Listen(double seconds) {
        // One step serves the whole call, however long it is, so a voice that ends during the
        // rendering is noticed only at the next step.
        t.Step();
        std::vector<float> heard;
        for (auto left = static_cast<int>(seconds * kMixerRate); left > 0;) {
            const int piece = std::min<int>(left, ClipStream::kRingFrames / 10);
            // The wait comes before each render so that the worker has refilled what the last
            // piece took; otherwise the result would depend on thread timing.
            mixer.streamer().AwaitFull();
            const std::vector<float> part = sink.Render(piece);
            heard.insert(heard.end(), part.begin(), part.end());
            left -= piece;
        }
        return heard;
    }
    // Play, a seek, a loop past the end, a stop and a restart: every way a stream starts over.
    std::vector<float> Script(double length) {
        source.Play();
        std::vector<float> heard = Listen(0.4);
        // With a 6 s clip this seeks to 3.6 s. The next two listens add 0.3 s and 3 s, reaching
        // 6.9 s, so the loop wraps to about 0.9 s. The sum 0.6 + 0.5 of the length passes the end
        // for any clip.
        source.SetTime(0.6 * length);
        for (const double seconds : {0.3, 0.5 * length}) {
            const std::vector<float> part = Listen(seconds);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        source.Stop();
        // Longer than the 5 ms ramp, so the recording holds both the fade-out and true silence
        // before the restart.
        const std::vector<float> stopped = Listen(0.05);
        source.Play();
        const std::vector<float> again = Listen(0.3);
        heard.insert(heard.end(), stopped.begin(), stopped.end());
        heard.insert(heard.end(), again.begin(), again.end());
        return heard;
    }
};

struct StreamCase {
    const char* file;
    int format;
    test::Tone tone;
    // The expected choice for this file: true if it should be decoded in one go, false if it
    // should stream.
    bool decodeWhole;
    // Applies to the file clip's player only; the reference player runs without a worker.
    bool threaded;
};

class FileClipPlayback : public ::testing::TestWithParam<StreamCase> {};

// Plays one file twice through the same script, once from samples decoded up front and once from
// the file clip, each in a world of its own, and compares hashes of the two recordings.
TEST_P(FileClipPlayback, SoundsExactlyAsTheClipDecodedWhole) {
    const StreamCase c = GetParam();
    test::TempDir dir;
    test::WriteTone(dir.path() / c.file, c.format, c.tone);
    Resources resources(dir.path());
    const AudioClipRef fileClip = LoadAudioClip(resources, c.file);
    ASSERT_TRUE(fileClip->file);
    EXPECT_EQ(fileClip->file->decodeWhole, c.decodeWhole);
    std::string error, warning;
    // The reference comes from the written file, not from the generated tone, so Vorbis loss is
    // the same on both sides and exact equality can be asked for.
    const auto decoded = DecodeAudioFile(dir.path() / c.file, error, warning);
    ASSERT_TRUE(decoded) << error;
    const AudioClipRef memoryClip = MakeAudioClip("whole", decoded->channels, decoded->sampleRate, decoded->samples);
    ASSERT_EQ(fileClip->frames(), memoryClip->frames());

    Player fromMemory(memoryClip, true);
    const std::vector<float> expected = fromMemory.Script(memoryClip->length());
    Player fromFile(fileClip, true);
    // Started before the script, so that the first Play is already served by the worker.
    if (c.threaded) fromFile.mixer.streamer().StartWorker();
    const std::vector<float> heard = fromFile.Script(fileClip->length());
    ASSERT_EQ(heard.size(), expected.size());
    // Two silent recordings would hash alike; this proves there was sound to compare.
    EXPECT_GT(test::Rms(heard), 0.1);
    EXPECT_EQ(HashSamples(heard), HashSamples(expected));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

// The short effect should decode whole and the three longer files should stream. The two music
// cases differ only in threading, and the 48 kHz narration needs no rate conversion.
INSTANTIATE_TEST_SUITE_P(
    Clips, FileClipPlayback,
    ::testing::Values(
        StreamCase{"effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {880, 0.5, 22050, 1, 1.5}, true, false},
        StreamCase{"music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, {440, 0.5, 44100, 2, 6.0}, false, false},
        StreamCase{"music_threaded.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, {440, 0.5, 44100, 2, 6.0}, false, true},
        StreamCase{"narration.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {300, 0.5, 48000, 1, 7.0}, false, false}),
    [](const auto& info) {
        std::string name = info.param.file;
        // gtest accepts only letters, digits and underscores here, so "music.ogg" becomes
        // "music_ogg". File names must differ between cases, because duplicate test names are
        // rejected.
        return name.replace(name.find('.'), 1, "_");
    });

TEST(ClipStreams, OnlyPlayedClipsDecodeAndShortOnesStayInABoundedCache) {
    test::TempDir dir;
    std::vector<std::string> effects;
    for (int i = 0; i < 12; ++i) {  // each just under the cache's entry limit once decoded
        effects.push_back("Audio/Effect_" + std::to_string(i) + ".wav");
        // Five seconds of mono float at 48 kHz is 240000 * 4 = 960000 bytes, so the twelve come to
        // 11.52 MB.
        test::WriteTone(dir.path() / effects.back(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, {500.0 + i, 0.5, 48000, 1, 5.0});
    }
    test::WriteTone(dir.path() / "Audio/Music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, {440, 0.5, 48000, 1, 12.0});
    Resources resources(dir.path());
    Player player(LoadAudioClip(resources, "Audio/Music.ogg"), false);
    const std::vector<AudioClipRef> clips = LoadAudioClips(resources, effects);
    AudioStreamer& streamer = player.mixer.streamer();
    player.Listen(0.1);
    EXPECT_EQ(streamer.cache().entries(), 0u) << "loading decodes nothing";
    EXPECT_EQ(streamer.openStreams(), 0u);

    player.source.Play();
    player.Listen(0.1);
    EXPECT_EQ(streamer.openStreams(), 1u) << "the music streams";
    EXPECT_EQ(streamer.cache().entries(), 0u) << "and is not cached";

    player.source.PlayOneShot(clips[0]);
    player.Listen(0.1);
    EXPECT_EQ(streamer.cache().entries(), 1u) << "a short clip is decoded whole when first played";
    // The first clip is played again here and is already cached; the other eleven are new. The
    // bound is checked after each one, so a brief overshoot would show too.
    for (const AudioClipRef& clip : clips) {
        player.source.PlayOneShot(clip);
        player.Listen(0.02);
        EXPECT_LE(streamer.cache().bytes(), DecodedClipCache::kCapacityBytes);
    }
    // Holds only while the twelve clips together exceed the capacity; raising that past 11.52 MB
    // calls for more or longer effects.
    EXPECT_LT(streamer.cache().entries(), clips.size()) << "the least recently used went";
    player.source.Stop();
    // One-shots survive Stop, so this outlasts their 5 s. The music has played well under one of
    // its 12 s and closes because of Stop, not because it ended.
    player.Listen(6.0);
    player.t.Step();  // voices that ended are let go
    EXPECT_EQ(streamer.openStreams(), 0u) << "ended and stopped clips close their streams";
}

TEST(ClipStreams, AFileCutShortAfterItsHeaderIsReportedByNameWhenItPlays) {
    test::TempDir dir;
    const auto file = dir.path() / "Audio/cut.flac";
    test::WriteTone(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {1000, 0.5, 44100, 2, 8.0});
    // The header at the front survives and still states the full length, which is why the clip
    // reports 8 s below.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    Resources resources(dir.path());
    Log::Clear();
    const AudioClipRef clip = LoadAudioClip(resources, "Audio/cut.flac");
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u) << "the header is sound";
    EXPECT_NEAR(clip->length(), 8.0, 0.01);

    Player player(clip, false);
    player.source.Play();
    const std::vector<float> heard = player.Listen(8.0);
    const auto warnings = Log::Texts(LogLevel::Warning);
    // Exactly one: the damage must not be reported again for every piece rendered after it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Audio/cut.flac'"), std::string::npos) << warnings[0];
    // Half the bytes of a steady tone hold roughly half the sound, about 4 s. The first third ends
    // at 2.7 s and the last quarter begins at 6 s, so both checks keep clear of the uncertain cut.
    EXPECT_GT(test::Rms(std::span(heard).first(heard.size() / 3)), 0.3) << "what decodes plays";
    EXPECT_EQ(test::Peak(std::span(heard).subspan(heard.size() * 3 / 4)), 0.0) << "the missing part is silence";
}

}  // namespace
}  // namespace orv
