// Clips by content path: every supported format decodes to the mixer rate with its channels,
// the cache shares one decode across threads, and bad files or paths give a logged error and a
// silent, empty clip instead of a crash or a null.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioFileDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

struct FormatCase {
    const char* file;
    int format;
    int sampleRate;
    int channels;
    double amplitudeTolerance;  // lossy formats move the level a little
};

class DecodeFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecodeFormat, GivesTheToneAtTheMixerRateWithItsChannels) {
    const FormatCase c = GetParam();
    test::TempDir dir;
    test::WriteTone(dir.path() / "Audio" / c.file, c.format, {1000, 0.5, c.sampleRate, c.channels, 0.5});
    Resources resources(dir.path());
    Log::Clear();

    const AudioClipRef clip = LoadAudioClip(resources, std::string("Audio/") + c.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->name, std::string("Audio/") + c.file);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    const std::vector<float> samples = test::SamplesOf(clip);
    const std::vector<float> left = test::Channel(samples, c.channels, 0);
    const auto middle = std::span<const float>(left).subspan(left.size() / 4, left.size() / 2);
    EXPECT_NEAR(test::MeasureFrequency(middle, kMixerRate), 1000.0, 0.5);
    EXPECT_NEAR(test::Rms(middle) * std::sqrt(2.0), 0.5, c.amplitudeTolerance);
    if (c.channels == 2) {
        EXPECT_NEAR(samples[2 * 1000 + 1], -samples[2 * 1000], 0.02) << "right is the inverted left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeFormat,
    ::testing::Values(FormatCase{"tone16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0.002},
                      FormatCase{"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 1e-5},
                      FormatCase{"voice.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 0.02},
                      FormatCase{"music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.02},
                      FormatCase{"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, 1, 1e-4}),
    [](const auto& info) { return std::string(info.param.file).replace(std::string(info.param.file).find('.'), 1, "_"); });

TEST(AudioClips, SamplesBeyondFullScaleAreClippedToIt) {
    test::TempDir dir;
    test::WriteTone(dir.path() / "loud.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, {1000, 2.5, kMixerRate, 1, 0.1});
    std::string error, warning;
    const std::optional<DecodedAudio> audio = DecodeAudioFile(dir.path() / "loud.wav", error, warning);
    ASSERT_TRUE(audio) << error;
    ASSERT_FALSE(audio->samples.empty());
    const auto [low, high] = std::minmax_element(audio->samples.begin(), audio->samples.end());
    EXPECT_EQ(*low, -1.0f);
    EXPECT_EQ(*high, 1.0f);
}

TEST(AudioClips, BadFilesAndPathsAreLoggedAndGiveEmptyClips) {
    test::TempDir dir;
    dir.Write("Audio/noise.wav", "RIFF....WAVEfmt junkjunkjunk");
    dir.Write("Audio/text.ogg", "this is not a sound file");
    test::WriteTone(dir.path() / "Audio/ok.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {});
    std::filesystem::resize_file(dir.path() / "Audio/ok.wav", 44);  // header only: no frames
    Resources resources(dir.path());
    for (const std::string path : {"Audio/missing.wav", "Audio/noise.wav", "Audio/text.ogg", "../outside.wav", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        Log::Clear();
        const AudioClipRef clip = LoadAudioClip(resources, path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(clip->name, path);
        ASSERT_GE(Log::Count(LogLevel::Error), 1u);
        EXPECT_NE(Log::Texts(LogLevel::Error).back().find(path), std::string::npos) << "the error names the clip";
    }
    Log::Clear();
    EXPECT_TRUE(LoadAudioClip(resources, "Audio/ok.wav")->empty()) << "a valid file without frames is just silent";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// Damaged Ogg files as they come from a broken download or storage: libsndfile reports an
// absurd length (INT64_MAX) when the last page is missing or its position is garbled. Each loads
// to a clip named by its path, no longer than the original, with a message naming the clip: an
// error when nothing decodes, a warning when the part before the damage plays.
TEST(AudioClips, DamagedOggFilesAreReportedByNameAndKeepWhatDecodes) {
    test::TempDir dir;
    const auto original = dir.path() / "Audio/original.ogg";
    test::WriteTone(original, SF_FORMAT_OGG | SF_FORMAT_VORBIS, {440, 0.5, 44100, 2, 3.0});
    std::string bytes;
    {
        std::ifstream in(original, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t lastPage = bytes.rfind("OggS");
    ASSERT_NE(lastPage, std::string::npos);
    const auto flipped = [&](std::size_t at) {
        std::string copy = bytes;
        copy[at] ^= 0x40;
        return copy;
    };
    struct DamageCase {
        const char* path;
        std::string bytes;
        bool playsSomething;
    };
    const DamageCase cases[] = {
        {"Audio/half.ogg", bytes.substr(0, bytes.size() / 2), false},  // the frames before the cut are in one open packet
        {"Audio/end_cut.ogg", bytes.substr(0, bytes.size() - 10), true},
        {"Audio/position_flipped.ogg", flipped(lastPage + 12), true},  // a high byte of the last page's position
        {"Audio/header_flipped.ogg", flipped(40), false},              // inside the stream's identification header
    };
    for (const DamageCase& c : cases) dir.Write(c.path, c.bytes);
    Resources resources(dir.path());
    const std::int64_t originalFrames = LoadAudioClip(resources, "Audio/original.ogg")->frames();

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.path);
        Log::Clear();
        const AudioClipRef clip = LoadAudioClip(resources, c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.path);
        EXPECT_EQ(!clip->empty(), c.playsSomething);
        EXPECT_LE(clip->frames(), originalFrames);
        const auto problems = Log::Texts(c.playsSomething ? LogLevel::Warning : LogLevel::Error);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.path), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("damaged"), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find("No Error"), std::string::npos) << problems[0];
    }
}

TEST(AudioClips, ConcurrentLoadsShareOneDecodeAndUnusedClipsAreFreed) {
    test::TempDir dir;
    test::WriteTone(dir.path() / "Audio/shared.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {});
    Resources resources(dir.path());
    std::vector<AudioClipRef> clips(8);
    std::vector<std::thread> loaders;
    for (auto& clip : clips) loaders.emplace_back([&] { clip = LoadAudioClip(resources, "Audio/shared.flac"); });
    for (auto& loader : loaders) loader.join();
    for (const auto& clip : clips) EXPECT_EQ(clip, clips[0]);
    EXPECT_FALSE(clips[0]->empty());

    const std::weak_ptr<const AudioClip> watch = clips[0];
    clips.clear();
    EXPECT_TRUE(watch.expired()) << "the cache must not keep clips alive";
    EXPECT_FALSE(LoadAudioClip(resources, "Audio/shared.flac")->empty()) << "and decodes again when asked";
}

// What a clip holds, kept after the clip itself is freed.
struct ClipContents {
    bool null = true;
    std::string name;
    int channels = 0;
    std::vector<float> samples;
    bool operator==(const ClipContents&) const = default;
};

ClipContents ContentsOf(const AudioClipRef& clip) {
    if (!clip) return {};
    return {false, clip->name, clip->channels, test::SamplesOf(clip)};
}

// The warnings and errors logged since the last Log::Clear(), split into the lines Resources
// wrote (refused paths) and the clip loader's own.
struct LoggedProblems {
    std::vector<std::string> resources, clips;
};

LoggedProblems ProblemsLogged() {
    LoggedProblems problems;
    for (const LogLine& line : Log::Lines()) {
        if (line.level == LogLevel::Info) continue;
        (line.text.starts_with("Resources: ") ? problems.resources : problems.clips).push_back(line.text);
    }
    return problems;
}

TEST(AudioClips, AnArrayOpensConcurrentlyToTheClipsAndMessagesOfOneAtATime) {
    test::TempDir dir;
    // Long files come first, so concurrent opens may finish out of the array's order. The first
    // one is cut short after a sound header: that shows only when it plays (its samples are
    // compared below), not while it loads.
    const auto cut = dir.path() / "Audio/cut.flac";
    test::WriteTone(cut, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {1000, 0.5, 44100, 2, 4.0});
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    test::WriteTone(dir.path() / "Audio/long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, {440, 0.5, 44100, 2, 3.0});
    test::WriteTone(dir.path() / "Audio/short.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {880, 0.5, 22050, 1, 0.1});
    test::WriteTone(dir.path() / "Audio/tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {1000, 0.5, 48000, 1, 0.5});
    dir.Write("Audio/corrupt.ogg", "OggS but not really a sound file");
    Resources resources(dir.path());
    const auto array = nlohmann::json::parse(R"([
      "Audio/cut.flac", "Audio/long.ogg", "Audio/missing.ogg", "Audio/short.wav", null,
      "Audio/corrupt.ogg", "../outside.ogg", "Audio/tone.flac", "Audio/short.wav"])");

    std::vector<AudioClipRef> oneAtATimeClips;
    Log::Clear();
    for (const auto& item : array) {
        LoadContext ctx;
        ctx.resources = &resources;
        const auto set = FieldCodec<AudioClipRef>::Prepare(item, ctx);
        ASSERT_TRUE(set) << ctx.error;
        AudioClipRef clip;
        set(clip, ObjectMap{});
        oneAtATimeClips.push_back(std::move(clip));
    }
    const LoggedProblems oneAtATimeProblems = ProblemsLogged();
    ASSERT_EQ(oneAtATimeProblems.resources.size(), 1u) << "the fixture has one refused path";
    ASSERT_EQ(oneAtATimeProblems.clips.size(), 3u) << "missing, corrupt and refused files; the cut one plays";
    std::vector<ClipContents> oneAtATime;
    for (const AudioClipRef& clip : oneAtATimeClips) oneAtATime.push_back(ContentsOf(clip));
    oneAtATimeClips.clear();  // every clip is freed here, so the array below opens afresh

    Log::Clear();
    LoadContext ctx;
    ctx.resources = &resources;
    const auto set = FieldCodec<std::vector<AudioClipRef>>::Prepare(array, ctx);
    ASSERT_TRUE(set) << ctx.error;
    std::vector<AudioClipRef> together;
    set(together, ObjectMap{});
    const LoggedProblems togetherProblems = ProblemsLogged();
    Log::Clear();

    ASSERT_EQ(together.size(), oneAtATime.size());
    for (std::size_t i = 0; i < together.size(); ++i) {
        SCOPED_TRACE(array[i].dump());
        EXPECT_EQ(ContentsOf(together[i]), oneAtATime[i]);
    }
    EXPECT_EQ(together[3], together[8]) << "a file named twice decodes once";
    EXPECT_EQ(togetherProblems.clips, oneAtATimeProblems.clips) << "the same messages in the array's order";
    EXPECT_EQ(togetherProblems.resources, oneAtATimeProblems.resources);
}

TEST(AudioClips, SceneFieldsNameClipsByPathNullOrArray) {
    test::TestWorld t;
    test::WriteTone(t.contentRoot() / "Audio/a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {});
    test::WriteTone(t.contentRoot() / "Audio/b.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, {});
    ASSERT_TRUE(t.LoadScene("Clips", R"({"objects": [
      {"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "Audio/a.wav", "playOnAwake": false}}]},
      {"name": "B", "components": [{"type": "AudioSource", "fields": {"clip": null}}]},
      {"name": "C", "components": [{"type": "AudioSource", "fields": {"clip": "Audio/gone.wav"}}]}
    ]})"));
    const AudioClipRef a = t->Find("A")->GetComponent<AudioSource>()->clip();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Audio/a.wav");
    EXPECT_FALSE(a->empty());
    EXPECT_EQ(t->Find("B")->GetComponent<AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(t->Find("C")->GetComponent<AudioSource>()->clip()->empty()) << "a missing clip still loads the scene";
    EXPECT_TRUE(Log::Contains("Audio/gone.wav"));

    // Arrays of clips, through the same codec that component fields use.
    LoadContext ctx;
    ctx.resources = &t->resources();
    const auto set = FieldCodec<std::vector<AudioClipRef>>::Prepare(
        nlohmann::json::parse(R"(["Audio/a.wav", null, "Audio/b.ogg"])"), ctx);
    ASSERT_TRUE(set) << ctx.error;
    std::vector<AudioClipRef> list;
    set(list, ObjectMap{});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], a) << "one decode shared by every holder";
    EXPECT_EQ(list[1], nullptr);
    EXPECT_FALSE(list[2]->empty());

    LoadContext bad;
    bad.resources = &t->resources();
    EXPECT_FALSE(FieldCodec<AudioClipRef>::Prepare(nlohmann::json(3), bad));
    EXPECT_NE(bad.error.find("content path"), std::string::npos);
}

}  // namespace
}  // namespace orv
