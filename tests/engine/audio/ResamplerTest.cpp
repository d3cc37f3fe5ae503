// Conversion to the mixer rate keeps pitch, level and length, and removes what the new rate
// cannot carry instead of folding it back as an alias.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resampler.h"
#include "tests/engine/audio/AudioSignals.h"

namespace orv {
namespace {

std::span<const float> Middle(const std::vector<float>& samples) {
    const std::size_t edge = samples.size() / 8;  // past the filter's reach at both ends
    return std::span<const float>(samples).subspan(edge, samples.size() - 2 * edge);
}

struct RateCase {
    int fromRate;
    double frequency;
};

class ResampleTone : public ::testing::TestWithParam<RateCase> {};

TEST_P(ResampleTone, KeepsFrequencyAmplitudeAndLength) {
    const auto [fromRate, frequency] = GetParam();
    const test::Tone tone{frequency, 0.5, fromRate, 1, 0.25};
    const std::vector<float> in = test::ToneSamples(tone);
    const std::vector<float> out = Resample(in, 1, fromRate, kMixerRate);

    const auto expectedFrames = static_cast<std::size_t>(std::ceil(in.size() * double(kMixerRate) / fromRate));
    EXPECT_EQ(out.size(), expectedFrames);
    EXPECT_NEAR(test::MeasureFrequency(Middle(out), kMixerRate), frequency, frequency * 1e-4);
    EXPECT_NEAR(test::Rms(Middle(out)) * std::sqrt(2.0), 0.5, 0.5 * 0.003);
    // Against the ideal sine at the new rate: the error is tiny everywhere away from the ends.
    const std::vector<float> ideal = test::ToneSamples({frequency, 0.5, kMixerRate, 1, 0.25});
    double worst = 0;
    for (std::size_t i = out.size() / 8; i < out.size() * 7 / 8; ++i)
        worst = std::max(worst, static_cast<double>(std::abs(out[i] - ideal[i])));
    EXPECT_LT(worst, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(CommonRates, ResampleTone,
                         ::testing::Values(RateCase{44100, 1000}, RateCase{22050, 1000}, RateCase{11025, 440},
                                           RateCase{32000, 1000}, RateCase{96000, 1000}, RateCase{44100, 8000},
                                           RateCase{47999, 1000}));  // no small ratio: rounded phases

TEST(Resample, DownsamplingRemovesTonesAboveTheNewNyquistFrequency) {
    // 30 kHz fits 96 kHz but not 48 kHz: a naive resampler folds it to 18 kHz.
    const std::vector<float> out = Resample(test::ToneSamples({30000, 0.5, 96000, 1, 0.1}), 1, 96000, kMixerRate);
    EXPECT_LT(test::Rms(Middle(out)), 0.5 * 1e-3);
}

TEST(Resample, StereoChannelsStayApart) {
    const std::vector<float> in = test::ToneSamples({1000, 0.5, 44100, 2, 0.1});  // right = -left
    const std::vector<float> out = Resample(in, 2, 44100, kMixerRate);
    const std::vector<float> left = test::Channel(out, 2, 0), right = test::Channel(out, 2, 1);
    for (std::size_t i = 0; i < left.size(); ++i) ASSERT_FLOAT_EQ(left[i], -right[i]) << "frame " << i;
    EXPECT_NEAR(test::Rms(Middle(left)) * std::sqrt(2.0), 0.5, 0.5 * 0.003);
}

TEST(Resample, SameRateIsACopyAndClipsDropNonFiniteSamples) {
    const std::vector<float> in{0.1f, -0.2f, 0.3f};
    EXPECT_EQ(Resample(in, 1, kMixerRate, kMixerRate), in);
    const std::vector<float> bad{0.1f, NAN, INFINITY, -0.4f};
    const AudioClipRef clip = MakeAudioClip("bad", 2, kMixerRate, bad);
    EXPECT_EQ(clip->samples, (std::vector<float>{0.1f, 0.0f, 0.0f, -0.4f}));
    EXPECT_EQ(clip->frames(), 2);
}

// A clip played while it decodes goes through the converter piece by piece, from the start or
// from a seek; every output frame must be the one the whole-clip conversion gives.
TEST(StreamResampler, PiecesFromAnyStartEqualTheWholeConversion) {
    for (const int fromRate : {22050, 44100, kMixerRate}) {
        SCOPED_TRACE(fromRate);
        const std::vector<float> in = test::ToneSamples({700, 0.5, fromRate, 2, 0.6});
        const std::vector<float> whole = Resample(in, 2, fromRate, kMixerRate);
        const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / 2;
        for (const std::int64_t start : {std::int64_t{0}, std::int64_t{1}, std::int64_t{12345}}) {
            StreamResampler stream(2, fromRate, kMixerRate);
            std::int64_t input = stream.Restart(start);
            std::vector<float> out;
            std::vector<float> piece(2 * 1000);
            for (std::int64_t size = 17; !stream.done(); size = size * 3 % 4001 + 1) {
                const std::int64_t push = std::min(size, inFrames - input);
                if (push > 0) stream.Push(in.data() + 2 * input, push);
                input += push;
                if (input == inFrames) stream.Finish();
                const std::int64_t made = stream.Pull(piece.data(), 1000);
                out.insert(out.end(), piece.begin(), piece.begin() + 2 * made);
            }
            ASSERT_EQ(out.size(), whole.size() - 2 * start) << "start " << start;
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i], whole[2 * start + i]) << "start " << start << ", sample " << i;
        }
    }
}

}  // namespace
}  // namespace orv
