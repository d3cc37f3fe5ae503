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

}  // namespace

cv::Mat InkImage(const cv::Mat& picture, int stroke, const InkSettings& settings) {
    CV_Assert(picture.depth() == CV_8U && (picture.channels() == 1 || picture.channels() == 3));
    stroke = std::max(3, stroke | 1);
    const cv::Mat value = BrightestChannel(picture);
    cv::Mat level, darker, share;
    cv::morphologyEx(value, level, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {stroke, stroke}));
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
