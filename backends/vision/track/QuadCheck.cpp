/*
 * Projects the four corners of a reference picture through a homography and judges the resulting
 * quad by cheap geometric tests. The homogeneous scales are tested before MapCorners divides by
 * them, and later tests rely on the finite, convex corners that earlier ones let through.
 */
#include "backends/vision/track/QuadCheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace orv::vision {
namespace {

double Length(cv::Point2f v) { return std::hypot(v.x, v.y); }

}  // namespace

std::array<cv::Point2f, 4> MapCorners(const cv::Matx33d& homography, cv::Size reference) {
    const std::array<cv::Point2d, 4> corners{cv::Point2d(0, 0), {double(reference.width), 0},
                                             {double(reference.width), double(reference.height)},
                                             {0, double(reference.height)}};
    std::array<cv::Point2f, 4> mapped;
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Vec3d q = homography * cv::Vec3d(corners[i].x, corners[i].y, 1.0);
        mapped[i] = cv::Point2f(static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2]));
    }
    return mapped;
}

bool IsPlausibleQuad(const cv::Matx33d& homography, cv::Size reference, cv::Size frame, const QuadLimits& limits) {
    if (reference.area() <= 0 || frame.area() <= 0) return false;
    // Every corner in front of the camera: the homogeneous scale keeps one sign.
    const std::array<cv::Vec3d, 4> corners{cv::Vec3d(0, 0, 1), {double(reference.width), 0, 1},
                                           {double(reference.width), double(reference.height), 1},
                                           {0, double(reference.height), 1}};
    double firstW = 0.0;
    for (const cv::Vec3d& c : corners) {
        const double w = (homography * c)[2];
        // A scale near zero puts the corner at infinity. Past this line w is nonzero, so a firstW
        // of 0.0 can only mean the first corner.
        if (std::abs(w) < 1e-9) return false;
        if (firstW == 0.0) firstW = w;
        if ((w > 0) != (firstW > 0)) return false;
    }

    const std::array<cv::Point2f, 4> q = MapCorners(homography, reference);
    // NaN slips through the scale tests, since its comparisons are false, and a large quotient can
    // overflow float; both stop here.
    for (const cv::Point2f& p : q)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;

    // Convex with the reference's winding (no mirror image), every corner angle open enough.
    const double minSin = std::sin(limits.minAngleDegrees * CV_PI / 180.0);
    // The cross product over both lengths is the sine of the turn at a corner, positive for the
    // reference's winding with y pointing down. The default 12 degrees needs about 0.21, which
    // also refuses corners flatter than 168 degrees.
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2f in = q[i] - q[(i + 3) % 4], out = q[(i + 1) % 4] - q[i];
        const double cross = in.x * out.y - in.y * out.x;
        const double lengths = Length(in) * Length(out);
        if (lengths <= 1e-6 || cross / lengths < minSin) return false;
    }

    const std::vector<cv::Point2f> polygon(q.begin(), q.end());
    // The quad is not clipped to the frame, so fill can exceed 1. In a 640x480 frame the default
    // minimum is about 1229 square pixels.
    const double fill = cv::contourArea(polygon) / frame.area();
    if (fill < limits.minFill || fill > limits.maxFill) return false;

    const double top = Length(q[1] - q[0]), right = Length(q[2] - q[1]);
    const double bottom = Length(q[3] - q[2]), left = Length(q[0] - q[3]);
    auto ratio = [](double a, double b) { return std::max(a, b) / std::max(1e-6, std::min(a, b)); };
    if (ratio(top, bottom) > limits.maxSideRatio || ratio(left, right) > limits.maxSideRatio) return false;

    // Summing opposite sides evens out perspective shortening. A 400x200 reference has aspect 2; a
    // quad of aspect 0.5 gives ratio 4 and passes the default limit of 5.
    const double aspect = (top + bottom) / std::max(1e-6, left + right);
    const double referenceAspect = static_cast<double>(reference.width) / reference.height;
    return ratio(aspect, referenceAspect) <= limits.maxAspectChange;
}

}  // namespace orv::vision
