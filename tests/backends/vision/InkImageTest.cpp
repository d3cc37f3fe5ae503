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

// Dense dark strokes with paper showing through only in specks: the plain ink reads the
// strokes as ink, the fill ink reads them as a fill and keeps the printed line under them; on
// blank paper the two agree.
TEST(InkImage, TheFillInkReadsADenseDarkScribbleAsFillAndKeepsItsLine) {
    cv::Mat page(160, 200, CV_8UC3, cv::Scalar::all(245));
    const cv::Rect scribbled(20, 20, 160, 120);
    page(scribbled).setTo(cv::Scalar(60, 40, 30));
    for (int y = scribbled.y + 1; y < scribbled.br().y; y += 4)  // specks of paper between the strokes
        for (int x = scribbled.x + 1 + (y / 4) % 2 * 2; x < scribbled.br().x; x += 4) page.at<cv::Vec3b>(y, x) = {245, 245, 245};
    cv::line(page, {30, 80}, {170, 80}, cv::Scalar::all(5), 2);
    const cv::Mat plain = InkImage(page, 9), fill = InkImage(page, 9, {}, InkLevel::Fill);
    const cv::Rect inside(50, 40, 100, 25);  // scribbled, away from the line
    EXPECT_LT(cv::mean(plain(inside))[0], 200) << "plain: the strokes are ink";
    EXPECT_GT(cv::mean(fill(inside))[0], 245) << "fill: the strokes are a fill";
    EXPECT_LE(fill.at<std::uint8_t>(80, 100), 40) << "fill: the printed line";
    cv::Mat blank(160, 200, CV_8UC3, cv::Scalar::all(245));
    cv::line(blank, {30, 80}, {170, 80}, cv::Scalar::all(5), 2);
    cv::rectangle(blank, {60, 30, 40, 30}, cv::Scalar::all(5), 2);
    EXPECT_EQ(cv::norm(InkImage(blank, 9), InkImage(blank, 9, {}, InkLevel::Fill), cv::NORM_INF), 0);
}

// The tracker keeps one ink index for both inks of a page, which holds while a blank page's
// fill ink is its plain ink but where lines crowd, at the stroke its reference is judged at.
TEST(InkImage, EveryBlankColoringPageHasNearlyTheSameFillAndPlainInk) {
    for (int number = 1; number <= 21; ++number) {
        const std::string name = "Textures/Coloring/Page" + std::to_string(number) + ".png";
        cv::Mat gray;
        cv::cvtColor(LoadPicture((Content() / name).string()), gray, cv::COLOR_BGR2GRAY);
        ASSERT_FALSE(gray.empty()) << name;
        const int stroke = ReferenceStroke(gray.cols);
        cv::Mat difference;
        cv::absdiff(InkImage(gray, stroke), InkImage(gray, stroke, {}, InkLevel::Fill), difference);
        EXPECT_LT(cv::countNonZero(difference > 32), gray.total() / 100) << name;
    }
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
