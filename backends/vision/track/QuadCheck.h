#pragma once
// Whether a homography could be a flat print seen by a camera: the reference corners map to a
// convex, non-degenerate quad of plausible size and shape. Random matches on an unrelated
// picture rarely pass this together with the inlier count.

#include <array>

#include <opencv2/core.hpp>

namespace orv::vision {

struct QuadLimits {
    double minFill = 0.004;       // quad area as a share of the frame (a print far away)
    double maxFill = 6.0;         // a print much closer than the frame
    double minAngleDegrees = 12;  // corner angles; a 70-degree tilt still keeps them above ~20
    double maxSideRatio = 8.0;    // opposite sides: perspective shortens one of them
    double maxAspectChange = 5.0; // quad aspect against the picture's, either way
};

std::array<cv::Point2f, 4> MapCorners(const cv::Matx33d& homography, cv::Size reference);

// True when the reference picture's corners, mapped by `homography`, form a plausible quad in
// a frame of `frame` size. All four corners must lie in front of the camera.
bool IsPlausibleQuad(const cv::Matx33d& homography, cv::Size reference, cv::Size frame, const QuadLimits& limits);

}  // namespace orv::vision
