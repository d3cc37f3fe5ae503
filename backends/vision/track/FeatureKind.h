#pragma once
// The local feature types the detector can use. ORB is the default: a cold detection on a
// 640x480 frame costs about a third of BRISK's or AKAZE's and reaches as small and as slanted
// a print as either (bench/vision measures all three).

#include <optional>
#include <string_view>
#include <vector>

#include <opencv2/features2d.hpp>

namespace orv::vision {

enum class FeatureKind { Orb, Akaze, Brisk };

// A detector and descriptor pair; `maxFeatures` bounds ORB's count (the others find what they find).
cv::Ptr<cv::Feature2D> MakeFeatures(FeatureKind kind, int maxFeatures, int pyramidLevels);

std::string_view FeatureName(FeatureKind kind);

// The features found in one frame: keypoints and one descriptor row each.
struct FrameFeatures {
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
};
std::optional<FeatureKind> ParseFeatureKind(std::string_view name);

}  // namespace orv::vision
