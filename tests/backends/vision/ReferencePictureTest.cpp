// A reference picture unpacks to exactly what was packed, as a pyramid, as often as asked, and
// holds its full-size level only while that is the level in use.

#include "backends/vision/track/ReferencePicture.h"
#include "backends/vision/camera/TestPattern.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

TEST(ReferencePicture, UnpacksExactlyIntoAPyramidAfterEveryRelease) {
    cv::Mat gray;
    cv::cvtColor(MakePosterStandIn(3, {620, 877}), gray, cv::COLOR_BGR2GRAY);
    ReferencePicture picture(gray);
    EXPECT_EQ(picture.size(), gray.size());
    EXPECT_FALSE(picture.IsInflated()) << "kept packed until used";
    EXPECT_LT(picture.DeflatedBytes(), gray.total());
    ASSERT_EQ(picture.LevelCount(), 5u) << "620, 310, 155, 78 and 39 pixels wide";
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cv::norm(picture.Level(0), gray, cv::NORM_INF), 0.0);
        cv::Mat expected = gray;
        for (std::size_t l = 1; l < picture.LevelCount(); ++l) {
            cv::pyrDown(expected, expected);
            EXPECT_EQ(cv::norm(picture.Level(l), expected, cv::NORM_INF), 0.0) << l;
        }
        EXPECT_LT(picture.InflatedBytes(), gray.total() / 2) << "the full-size level let go for a halved one";
        EXPECT_EQ(cv::norm(picture.Level(0), gray, cv::NORM_INF), 0.0) << "and unpacked again when asked for";
        picture.Release();
        EXPECT_FALSE(picture.IsInflated());
        EXPECT_EQ(picture.InflatedBytes(), 0u);
    }
    EXPECT_TRUE(picture.Level(picture.LevelCount()).empty());
}

}  // namespace
}  // namespace orv::vision
