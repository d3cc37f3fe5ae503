// A reference picture unpacks to exactly what was packed, as a pyramid, as often as asked.

#include "backends/vision/ReferencePicture.h"
#include "backends/vision/TestPattern.h"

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
    for (int round = 0; round < 2; ++round) {
        const std::vector<cv::Mat>& levels = picture.Levels();
        ASSERT_EQ(levels.size(), 5u) << "620, 310, 155, 78 and 39 pixels wide";
        EXPECT_EQ(cv::norm(levels[0], gray, cv::NORM_INF), 0.0);
        for (std::size_t l = 1; l < levels.size(); ++l) EXPECT_EQ(levels[l].cols, (levels[l - 1].cols + 1) / 2);
        picture.Release();
        EXPECT_FALSE(picture.IsInflated());
    }
}

}  // namespace
}  // namespace orv::vision
