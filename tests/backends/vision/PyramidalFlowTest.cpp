// Pyramidal optical flow on pictures moved by known amounts.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "backends/vision/track/PyramidalFlow.h"

namespace orv::vision {
namespace {

// Blotches of every size, so windows have texture at every pyramid level.
cv::Mat Texture(cv::Size size) {
    cv::RNG rng(7);
    cv::Mat noise(size, CV_32F);
    rng.fill(noise, cv::RNG::UNIFORM, 0.0, 1.0);
    cv::Mat sum = cv::Mat::zeros(size, CV_32F);
    for (double sigma : {1.5, 4.0, 10.0}) {
        cv::Mat blurred;
        cv::GaussianBlur(noise, blurred, {}, sigma);
        cv::normalize(blurred, blurred, 0, 1, cv::NORM_MINMAX);
        sum += blurred;
    }
    cv::Mat picture;
    cv::normalize(sum, picture, 20, 235, cv::NORM_MINMAX, CV_8U);
    return picture;
}

cv::Mat Shifted(const cv::Mat& picture, cv::Point2f by) {
    cv::Mat moved;
    cv::warpAffine(picture, moved, cv::Matx23f(1, 0, by.x, 0, 1, by.y), picture.size(), cv::INTER_CUBIC,
                   cv::BORDER_REFLECT_101);
    return moved;
}

struct ShiftCase {
    cv::Point2f shift;
    int maxLevel;
};

// Points spread over the picture follow a sub-pixel shift, and through the pyramid one several
// times the window's size, starting from no motion.
TEST(PyramidalFlow, PointsFollowAKnownShift) {
    const cv::Mat picture = Texture({320, 240});
    std::vector<cv::Point2f> points;
    for (int y = 40; y <= 200; y += 40)
        for (int x = 40; x <= 280; x += 40) points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    for (const ShiftCase& c : {ShiftCase{{0.3f, -0.4f}, 0}, ShiftCase{{2.5f, 1.25f}, 3}, ShiftCase{{11.0f, -7.5f}, 3},
                               ShiftCase{{-18.0f, 14.0f}, 3}}) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", levels " << c.maxLevel);
        const FlowSearch search{{9, 9}, c.maxLevel};
        std::vector<cv::Point2f> to = points;
        std::vector<unsigned char> found;
        TrackPoints(BuildPyramid(picture, search.window, c.maxLevel),
                    BuildPyramid(Shifted(picture, c.shift), search.window, c.maxLevel), points, to, found, search);
        ASSERT_EQ(to.size(), points.size());
        int followed = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!found[i]) continue;
            ++followed;
            const cv::Point2f miss = to[i] - (points[i] + c.shift);
            EXPECT_LT(std::hypot(miss.x, miss.y), 0.15) << "point " << points[i];
        }
        // Near the edges a coarse level's window reaches into the shifted picture's mirrored
        // border, which did not move: a few points there may be given up, none may be wrong.
        EXPECT_GE(followed, static_cast<int>(points.size()) * 8 / 10);
    }
}

// A flat window cannot be followed, nor one outside the picture; the others still are.
TEST(PyramidalFlow, FlatOrOutsideWindowsAreNotFound) {
    cv::Mat picture = Texture({160, 120});
    picture(cv::Rect(0, 0, 60, 60)).setTo(128);
    const std::vector<cv::Point2f> points{{25, 25}, {-30, 50}, {100, 200}, {110, 80}};
    std::vector<cv::Point2f> to = points;
    std::vector<unsigned char> found;
    const FlowSearch search{{9, 9}, 2};
    const FlowPyramid pyramid = BuildPyramid(picture, search.window, search.maxLevel);
    TrackPoints(pyramid, pyramid, points, to, found, search);
    EXPECT_EQ(found, (std::vector<unsigned char>{0, 0, 0, 1}));
    EXPECT_LT(cv::norm(to[3] - points[3]), 0.05);

    TrackPoints(FlowPyramid{}, pyramid, points, to, found, search);
    EXPECT_EQ(found, std::vector<unsigned char>(points.size(), 0));
}

// Levels stop before they would be no larger than the window.
TEST(PyramidalFlow, ThePyramidHalvesUntilTheWindowWouldNotFit) {
    const FlowPyramid pyramid = BuildPyramid(Texture({100, 60}), {9, 9}, 5);
    std::vector<cv::Size> sizes;
    for (const cv::Mat& level : pyramid.levels) sizes.push_back(level.size());
    EXPECT_EQ(sizes, (std::vector<cv::Size>{{100, 60}, {50, 30}, {25, 15}}));
}

}  // namespace
}  // namespace orv::vision
