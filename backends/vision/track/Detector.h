#pragma once
// Finds a target in a frame from scratch: the frame's features, matched against every target
// at once by the target index, give each target its putative matches; a robust homography and
// its verification (inlier count and spread, and a plausible quad) decide whether the target is
// really there, so that a picture which is not the target is not reported.

#include "backends/vision/track/FeatureKind.h"
#include "backends/vision/track/QuadCheck.h"
#include "backends/vision/track/TargetIndex.h"

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

struct DetectorSettings {
    FeatureKind features = FeatureKind::Orb;
    int maxFeatures = 900;          // per frame
    int pyramidLevels = 6;          // ORB's own scale pyramid on the frame (factor 1.25)
    double ransacPixels = 3.0;      // inlier distance for the homography
    int minInliers = 16;
    double minInlierShare = 0.25;   // of the target's putative matches
    double minInlierSpread = 0.06;  // hull of inliers on the picture, as a share of its area
    QuadLimits quad;
};

struct Detection {
    cv::Matx33d homography;                   // reference picture -> frame
    std::vector<cv::Point2f> referencePoints;  // the inliers, on the picture
    std::vector<cv::Point2f> framePoints;      //   and in the frame
};

class Detector {
public:
    explicit Detector(const DetectorSettings& settings = {});

    FrameFeatures Extract(const cv::Mat& gray) const;
    // The features of `gray` magnified `magnify` times, with their positions and sizes mapped
    // back onto `gray`: a print smaller than the smallest prepared view is found on the larger
    // copy and located in the frame itself.
    FrameFeatures ExtractMagnified(const cv::Mat& gray, double magnify) const;
    // The target of size `reference` located from its putative matches, or nothing.
    std::optional<Detection> Verify(const TargetMatches& matches, cv::Size reference, cv::Size frameSize) const;

    int MinInliers() const { return settings_.minInliers; }

private:
    DetectorSettings settings_;
    cv::Ptr<cv::Feature2D> features_;
};

}  // namespace orv::vision
