// The target rater ranks pictures as a tracker sees them and says what is wrong.

#include "backends/vision/track/TargetRating.h"
#include "backends/vision/camera/TestPattern.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

// Pictures are rated and the results compared by score, by spread and by words looked for in the
// hints. The search is a case-sensitive substring match over the hints, so the tests depend on a
// few key words and not on whole sentences. Pictures are generated from fixed arguments, which
// lets a test make the same one again for comparison.
bool HasHint(const TargetRating& rating, const std::string& word) {
    for (const std::string& hint : rating.hints)
        if (hint.find(word) != std::string::npos) return true;
    return false;
}

TEST(TargetRatingTest, RanksDetailedOverRepetitiveOverBlank) {
    const TargetRating poster = RateTarget(MakePosterStandIn(7));
    const TargetRating stripes = RateTarget(MakeUnrelatedPicture(1, UnrelatedStyle::Stripes));
    const TargetRating blank = RateTarget(cv::Mat(480, 640, CV_8UC3, cv::Scalar(200, 200, 200)));
    EXPECT_GE(poster.score, 75);
    EXPECT_LT(stripes.score, poster.score);
    EXPECT_LE(blank.score, 10);
    EXPECT_TRUE(HasHint(stripes, "repeat"));
    EXPECT_TRUE(HasHint(blank, "features"));
    EXPECT_TRUE(HasHint(blank, "contrast"));
}

TEST(TargetRatingTest, NamesTheEmptyPartOfAPicture) {
    cv::Mat picture = MakePosterStandIn(7);
    // Shows that the hint is absent beforehand, so the blanked corner is what brings it on.
    EXPECT_FALSE(HasHint(RateTarget(picture), "top-left"));
    // A thickness of -1 fills the rectangle, which covers about a ninth of the picture.
    cv::rectangle(picture, {0, 0}, {picture.cols / 3, picture.rows / 3}, cv::Scalar(240, 240, 240), -1);
    const TargetRating blanked = RateTarget(picture);
    EXPECT_TRUE(HasHint(blanked, "top-left"));
    // The poster is made anew because `picture` has been drawn over.
    EXPECT_LT(blanked.spread, RateTarget(MakePosterStandIn(7)).spread);
}

TEST(TargetRatingTest, PicturesTooThinToTrackScoreNothingAndSaySo) {
    // cv::Size is width first: 401 by 100 is just past four to one.
    for (const cv::Size size : {cv::Size(1, 720), cv::Size(8192, 1), cv::Size(401, 100)}) {
        const TargetRating thin = RateTarget(cv::Mat(size, CV_8UC3, cv::Scalar(90, 90, 90)));
        EXPECT_EQ(thin.score, 0) << size;
        EXPECT_TRUE(HasHint(thin, "too thin to track")) << size;
    }
    // cv::Mat takes rows first, so this is 400 wide and 100 high, exactly four to one and still
    // accepted. It is as flat as the thin ones, leaving shape as the only difference.
    EXPECT_FALSE(HasHint(RateTarget(cv::Mat(100, 400, CV_8UC3, cv::Scalar(90, 90, 90))), "too thin"));
}

}  // namespace
}  // namespace orv::vision
