#pragma once
// Where a target would be in a frame in which detection refused it: features of the frame
// enlarged twice (a far or slanted print's details are below the smallest view the target is
// prepared at), their nearest-descriptor matches (no ratio test, so views of the same spot at
// other scales do not cancel each other), a robust homography and a plausible quad. Too little
// for a confident detection, enough to tell that the print is there but small or slanted.

#include "backends/vision/track/Detector.h"
#include "backends/vision/track/TargetIndex.h"
#include "engine/ar/CameraFrame.h"

#include <optional>

#include <opencv2/core.hpp>

namespace orv::vision {

struct PartialMatchSettings {
    double enlarge = 2.0;     // the frame is enlarged this much before its features are found
    int maxDistance = 56;     // Hamming distance of a usable match (ORB's 256 bits)
    double ransacPixels = 5.0;
    int minInliers = 8;       // random matches rarely agree this often on one plausible quad
    double minSpread = 0.02;  // hull of the inliers on the picture, as a share of its area
    QuadLimits quad;
};

struct PartialMatch {
    int inliers = 0;
    double fill = 0.0;          // share of the frame the target's corners enclose
    double tiltDegrees = 0.0;   // between the view axis and the print's normal
};

// `gray` is the frame (8-bit, one channel); `detector` describes features as the index's
// were; `target` is the index's target, a picture of `reference` size printed `widthMetres` wide.
std::optional<PartialMatch> FindPartialMatch(const Detector& detector, const cv::Mat& gray, TargetIndex& index, int target,
                                             cv::Size reference, double widthMetres, const CameraIntrinsics& intrinsics,
                                             const PartialMatchSettings& settings = {});

}  // namespace orv::vision
