#include "backends/vision/colour/PaperLightDirection.h"

#include <algorithm>
#include <cmath>

namespace orv::vision {
namespace {

constexpr double kEvenRise = 0.04;       // brightness change per width that still reads as even light
constexpr double kTiltPerRise = 1.8;     // tangent of the light's tilt from overhead per unit of rise
constexpr double kMaxTilt = 70 * CV_PI / 180;  // a lamp never lies flat on the page

}  // namespace

cv::Vec3d LightFromRise(cv::Vec2d rise) {
    const double steepness = cv::norm(rise);
    if (!(steepness > kEvenRise)) return {0, 0, -1};  // also catches NaN
    const double tilt = std::min(std::atan((steepness - kEvenRise) * kTiltPerRise), kMaxTilt);
    const cv::Vec2d towards = rise / steepness;
    return {towards[0] * std::sin(tilt), towards[1] * std::sin(tilt), -std::cos(tilt)};
}

const cv::Vec3d& PaperLightDirection::Update(const cv::Vec3d& estimate) {
    direction_ = seen_ ? cv::normalize(direction_ * (1 - kEase) + estimate * kEase) : estimate;
    seen_ = true;
    return direction_;
}

}  // namespace orv::vision
