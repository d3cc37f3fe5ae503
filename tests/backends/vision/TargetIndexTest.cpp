// The shared feature index: a frame's features land on the target they came from, features
// every target shares do not decide the ranking, a feature ambiguous within one picture is not
// matched to it, a focus on one target reaches farther, and features that do not fit are refused.

#include "backends/vision/track/TargetIndex.h"

#include <gtest/gtest.h>

#include <random>

namespace orv::vision {
namespace {

constexpr int kBytes = 32;  // ORB's descriptor width

cv::Mat RandomDescriptors(int rows, std::uint32_t seed) {
    std::mt19937 random(seed);
    cv::Mat d(rows, kBytes, CV_8U);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kBytes; ++c) d.at<std::uint8_t>(r, c) = static_cast<std::uint8_t>(random());
    return d;
}

std::vector<cv::Point2f> Spread(int count) {
    std::vector<cv::Point2f> points;
    for (int i = 0; i < count; ++i) points.emplace_back(static_cast<float>(20 * (i % 40)), static_cast<float>(20 * (i / 40)));
    return points;
}

// `row` of `descriptors` with `flips` bits changed, as the same spot seen again would be.
void CopyWithFlips(const cv::Mat& descriptors, int row, int flips, std::mt19937& random, cv::Mat& into, int at) {
    descriptors.row(row).copyTo(into.row(at));
    for (int f = 0; f < flips; ++f) {
        const int bit = static_cast<int>(random() % (kBytes * 8));
        into.at<std::uint8_t>(at, bit / 8) ^= static_cast<std::uint8_t>(1u << (bit % 8));
    }
}

// `count` targets of 2000 random features each, added to `index`; their descriptors.
std::vector<cv::Mat> AddRandomTargets(TargetIndex& index, int count, std::uint32_t seed) {
    std::vector<cv::Mat> targets;
    for (int t = 0; t < count; ++t) {
        targets.push_back(RandomDescriptors(2000, seed + static_cast<std::uint32_t>(t)));
        EXPECT_EQ(index.Add(targets.back(), Spread(2000)), t);
    }
    return targets;
}

TEST(TargetIndex, FrameFeaturesLandOnTheTargetTheyCameFromAtTheirPlaces) {
    TargetIndex index;
    const std::vector<cv::Mat> targets = AddRandomTargets(index, 5, 100);
    // 300 features of target 3, each seen with a few bits changed, and 300 of nothing known.
    std::mt19937 random(7);
    FrameFeatures frame;
    frame.descriptors.create(600, kBytes, CV_8U);
    RandomDescriptors(300, 999).copyTo(frame.descriptors.rowRange(300, 600));
    for (int i = 0; i < 600; ++i) {
        if (i < 300) CopyWithFlips(targets[3], 5 * i, static_cast<int>(random() % 12), random, frame.descriptors, i);
        frame.keypoints.emplace_back(cv::Point2f(static_cast<float>(i), 1.0f), 7.0f);
    }

    const FrameMatches matches = index.Match(frame);
    ASSERT_EQ(matches.targets.size(), 5u);
    const std::vector<int> ranked = matches.Ranked(16);
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(ranked[0], 3);
    EXPECT_EQ(ranked.size(), 1u) << "random features match no other target 16 times";
    const TargetMatches& found = matches.targets[3];
    EXPECT_GT(found.onPicture.size(), 240u) << "most seen features are found again";
    int right = 0;
    for (std::size_t m = 0; m < found.onPicture.size(); ++m) {
        const int frameIndex = static_cast<int>(found.inFrame[m].x);
        right += frameIndex < 300 && found.onPicture[m] == Spread(2000)[static_cast<std::size_t>(5 * frameIndex)];
    }
    EXPECT_EQ(right, static_cast<int>(found.onPicture.size())) << "each match names the spot it came from";
}

TEST(TargetIndex, AFocusOnOneTargetFindsFeaturesMovedFartherThanTheSharedLookupReaches) {
    TargetIndex index;
    const std::vector<cv::Mat> targets = AddRandomTargets(index, 20, 300);
    // 400 features of target 6 seen through heavy blur: 60 to 70 of 256 bits changed.
    std::mt19937 random(11);
    FrameFeatures frame;
    frame.descriptors.create(400, kBytes, CV_8U);
    for (int i = 0; i < 400; ++i) {
        CopyWithFlips(targets[6], 5 * i, 60 + static_cast<int>(random() % 11), random, frame.descriptors, i);
        frame.keypoints.emplace_back(cv::Point2f(static_cast<float>(i), 1.0f), 7.0f);
    }

    const std::size_t shared = index.Match(frame).targets[6].onPicture.size();
    TargetIndex focus = index.Focus(6);
    EXPECT_EQ(focus.TargetCount(), 1);
    const TargetMatches found = focus.MatchTarget(frame, 0);
    EXPECT_GT(found.onPicture.size(), 2 * shared + 20) << "shared lookup found " << shared << ", focus " << found.onPicture.size();
    int right = 0;
    for (std::size_t m = 0; m < found.onPicture.size(); ++m)
        right += found.onPicture[m] == Spread(2000)[static_cast<std::size_t>(5 * static_cast<int>(found.inFrame[m].x))];
    EXPECT_GE(right, static_cast<int>(found.onPicture.size() * 9 / 10)) << "matches name the spots they came from";
    EXPECT_TRUE(index.MatchTarget(frame, 20).onPicture.empty()) << "no such target";
    EXPECT_EQ(index.Focus(-1).TargetCount(), 0);
}

TEST(TargetIndex, SharedFeaturesSplitTheirVoteAndAmbiguousOnesAreNotMatched) {
    // Targets 0 and 1 share 100 features (the same frame printed around two pages); target 1
    // also has 40 of its own. Target 2 holds one feature twice, far apart on its picture.
    const cv::Mat shared = RandomDescriptors(100, 1), own = RandomDescriptors(40, 2), twice = RandomDescriptors(1, 3);
    cv::Mat first = shared.clone(), second, third;
    cv::vconcat(shared, own, second);
    cv::vconcat(std::vector<cv::Mat>{twice, twice, RandomDescriptors(50, 4)}, third);
    std::vector<cv::Point2f> thirdPoints = Spread(52);
    thirdPoints[1] = {900.0f, 900.0f};
    TargetIndex index;
    ASSERT_EQ(index.Add(first, Spread(100)), 0);
    ASSERT_EQ(index.Add(second, Spread(140)), 1);
    ASSERT_EQ(index.Add(third, thirdPoints), 2);

    FrameFeatures frame;
    cv::vconcat(std::vector<cv::Mat>{shared, own, twice}, frame.descriptors);
    for (int i = 0; i < frame.descriptors.rows; ++i) frame.keypoints.emplace_back(cv::Point2f(float(i), 0.0f), 7.0f);
    const FrameMatches matches = index.Match(frame);

    EXPECT_EQ(matches.targets[0].onPicture.size(), 100u);
    EXPECT_EQ(matches.targets[1].onPicture.size(), 140u);
    EXPECT_NEAR(matches.targets[0].score, 50.0, 1e-9) << "a shared feature gives each target half a vote";
    EXPECT_NEAR(matches.targets[1].score, 90.0, 1e-9);
    EXPECT_EQ(matches.Ranked(1), (std::vector<int>{1, 0})) << "the target with features of its own leads";
    EXPECT_TRUE(matches.targets[2].onPicture.empty()) << "a feature seen at two places of a picture says nothing";
}

TEST(TargetIndex, FeaturesThatDoNotFitAreRefused) {
    TargetIndex index;
    ASSERT_EQ(index.Add(RandomDescriptors(10, 1), Spread(10)), 0);
    cv::Mat wider(10, 64, CV_8U, cv::Scalar(1)), floats(10, kBytes, CV_32F, cv::Scalar(1));
    EXPECT_EQ(index.Add(wider, Spread(10)), -1) << "another descriptor width";
    EXPECT_EQ(index.Add(floats, Spread(10)), -1) << "not binary";
    EXPECT_EQ(index.Add(RandomDescriptors(10, 2), Spread(9)), -1) << "a point per descriptor";
    EXPECT_EQ(index.Add(cv::Mat(), {}), -1) << "nothing to add";
    EXPECT_EQ(index.TargetCount(), 1);

    FrameFeatures frame;
    frame.descriptors = wider;
    frame.keypoints.resize(10);
    const FrameMatches matches = index.Match(frame);
    ASSERT_EQ(matches.targets.size(), 1u);
    EXPECT_TRUE(matches.targets[0].onPicture.empty()) << "frame features of another kind match nothing";
}

}  // namespace
}  // namespace orv::vision
