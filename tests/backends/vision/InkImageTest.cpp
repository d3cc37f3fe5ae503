// The ink image: a printed line reads as ink on any fill (light or dark crayon, marker, a dim
// corner, a colour cast) and the fill itself as paper, so a coloured page looks like a blank
// one; line art is told from a poster.

#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/InkImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

TEST(InkImage, ALineReadsAsInkAndItsFillAsPaperWhateverTheFill) {
    struct Case {
        const char* name;
        cv::Scalar fill;   // BGR
        double light;      // the share of light the patch gets
    };
    const Case cases[] = {
        {"white paper", {245, 245, 245}, 1.0},   {"yellow crayon", {40, 220, 240}, 1.0},
        {"red marker", {40, 40, 220}, 1.0},      {"navy crayon", {110, 40, 30}, 1.0},
        {"dark brown", {40, 70, 120}, 1.0},      {"white in a dim corner", {245, 245, 245}, 0.3},
        {"sky under a warm cast", {230, 200, 120}, 0.8},
    };
    for (const Case& c : cases) {
        cv::Mat patch(120, 160, CV_8UC3, c.fill * c.light);
        cv::line(patch, {20, 60}, {140, 60}, cv::Scalar::all(20 * c.light), 2);  // a printed line, multiplied in
        const cv::Mat ink = InkImage(patch, 9);
        EXPECT_LE(ink.at<std::uint8_t>(60, 80), 40) << c.name << ": the line";
        EXPECT_GE(ink.at<std::uint8_t>(20, 80), 250) << c.name << ": the fill";
        EXPECT_GE(ink.at<std::uint8_t>(60, 5), 250) << c.name << ": beside the line";
    }
    // A patch wider than the strokes is an area, not ink, however dark it is.
    cv::Mat page(120, 160, CV_8UC3, cv::Scalar::all(245));
    cv::rectangle(page, cv::Rect(40, 30, 80, 60), cv::Scalar(60, 30, 20), cv::FILLED);
    EXPECT_GE(InkImage(page, 9).at<std::uint8_t>(60, 80), 250);
}

TEST(InkImage, ColoringPagesAreLineArtAndThePosterIsNot) {
    const cv::Mat page = LoadPicture((Content() / "Textures/Coloring/Page9.png").string());
    const cv::Mat poster = LoadPicture((Content() / "Textures/Poster/Poster.png").string());
    ASSERT_FALSE(page.empty());
    ASSERT_FALSE(poster.empty());
    EXPECT_TRUE(IsLineArt(page));
    cv::Mat gray;
    cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
    EXPECT_TRUE(IsLineArt(gray));
    EXPECT_FALSE(IsLineArt(poster));
    EXPECT_FALSE(IsLineArt(cv::Mat(100, 100, CV_8UC3, cv::Scalar::all(128))));
    EXPECT_FALSE(IsLineArt(cv::Mat()));
    // The reference's strokes are judged at the scale the frame sees them.
    EXPECT_EQ(ReferenceStroke(320), InkSettings{}.frameStroke);
    EXPECT_GT(ReferenceStroke(1240), 3 * InkSettings{}.frameStroke);
    EXPECT_EQ(ReferenceStroke(1240) % 2, 1);
}

}  // namespace
}  // namespace orv::vision
