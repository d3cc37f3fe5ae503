#include "backends/vision/track/InkImage.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

constexpr int kPaperLevel = 200;          // gray this light or lighter is blank paper
constexpr double kLineArtPaper = 0.8;     // line art is at least this share paper
constexpr double kDimLevelFloor = 8.0;    // added to the local level: sensor noise in the dark is no ink

cv::Mat BrightestChannel(const cv::Mat& picture) {
    if (picture.channels() == 1) return picture;
    cv::Mat planes[3];
    cv::split(picture, planes);
    cv::Mat brightest;
    cv::max(planes[0], planes[1], brightest);
    cv::max(brightest, planes[2], brightest);
    return brightest;
}

// The median of `value` over a window `window` pixels wide, taken on a copy shrunk so that
// the window is a few pixels there: a scribble's level needs no finer detail, and the cost
// stays small at any size.
cv::Mat CoarseMedian(const cv::Mat& value, double window) {
    constexpr int kShrunkWindow = 7;
    const double factor = std::min(1.0, kShrunkWindow / window);
    cv::Mat shrunk, median, wide;
    cv::resize(value, shrunk, {}, factor, factor, cv::INTER_AREA);
    cv::medianBlur(shrunk, median, kShrunkWindow);
    cv::resize(median, wide, value.size(), 0, 0, cv::INTER_LINEAR);
    return wide;
}

}  // namespace

cv::Mat InkImage(const cv::Mat& picture, int stroke, const InkSettings& settings, InkLevel levelKind) {
    CV_Assert(picture.depth() == CV_8U && (picture.channels() == 1 || picture.channels() == 3));
    stroke = std::max(3, stroke | 1);
    const cv::Mat value = BrightestChannel(picture);
    cv::Mat level;
    cv::morphologyEx(value, level, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {stroke, stroke}));
    if (levelKind == InkLevel::Fill) cv::min(level, CoarseMedian(value, settings.fillWindow * stroke), level);
    cv::Mat darker, share;
    cv::subtract(level, value, darker);
    cv::add(level, cv::Scalar::all(kDimLevelFloor), level);
    cv::divide(darker, level, share, 255.0);
    // share 0..255 -> ink: faintShare and less is paper (255), solidShare and more is ink (0).
    const double gain = 1.0 / (settings.solidShare - settings.faintShare);
    cv::Mat ink;
    share.convertTo(ink, CV_8U, -gain, 255.0 * (1.0 + settings.faintShare * gain));
    return ink;
}

int ReferenceStroke(int width, const InkSettings& settings) {
    const int stroke = static_cast<int>(std::lround(static_cast<double>(settings.frameStroke) * width / settings.seenPageWidth));
    return std::max(3, stroke | 1);
}

bool IsLineArt(const cv::Mat& picture) {
    if (picture.empty()) return false;
    cv::Mat gray = picture;
    if (picture.channels() == 3) cv::cvtColor(picture, gray, cv::COLOR_BGR2GRAY);
    return cv::countNonZero(gray >= kPaperLevel) >= kLineArtPaper * static_cast<double>(gray.total());
}

}  // namespace orv::vision
