#pragma once
// Finds a prepared target in a frame from scratch: frame features, nearest-neighbour matching
// with a ratio test, a robust homography, and verification (inlier count and spread, and a
// plausible quad) so that a picture which is not the target is not reported.

#include "backends/vision/FeatureKind.h"
#include "backends/vision/QuadCheck.h"
#include "backends/vision/TargetModel.h"

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

struct DetectorSettings {
    FeatureKind features = FeatureKind::Orb;
    int maxFeatures = 900;          // per frame
    int pyramidLevels = 6;          // ORB's own scale pyramid on the frame (factor 1.25)
    float ratio = 0.8f;             // best match must beat the best other place by this factor
    double ransacPixels = 3.0;      // inlier distance for the homography
    int minInliers = 16;
    double minInlierShare = 0.25;   // of the matches that passed the ratio test
    double minInlierSpread = 0.06;  // hull of inliers on the picture, as a share of its area
    QuadLimits quad;
};

struct FrameFeatures {
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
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
    std::optional<Detection> Find(const FrameFeatures& frame, const TargetModel& model, cv::Size frameSize) const;

private:
    DetectorSettings settings_;
    cv::Ptr<cv::Feature2D> features_;
};

}  // namespace orv::vision
