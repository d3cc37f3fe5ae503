#pragma once
// A reference picture prepared for detection: features of many views of it (a ladder of
// scales, and strongly tilted views) with their positions mapped back onto the picture, so a
// frame's features match whether the print is near, far or seen at a slant.

#include "backends/vision/track/FeatureKind.h"

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

// A target picture's longer side is at most this many times its shorter one (the poster is
// 1.41:1). Thinner prints leave too few features across them to locate, and a picture resized
// to a fixed working width would grow with its aspect: 1x720 would ask for gigabytes.
inline constexpr double kMaxTargetAspect = 4.0;

// Whether a picture of this size has an aspect that can be tracked (and is not empty).
bool IsTrackableAspect(cv::Size size);

// "WxH pixels, N:1" and why such a picture cannot be a target, for messages that name it.
std::string UntrackableAspectReason(cv::Size size);

struct TargetModelSettings {
    FeatureKind features = FeatureKind::Orb;
    int workingWidth = 960;                   // the picture is resized to this width first
    std::vector<double> scales{1.0, 0.68, 0.46, 0.31, 0.21};
    double tiltSquash = 0.45;                 // views squashed to this along 4 directions (~63 degrees)
    std::vector<double> tiltScales{0.68, 0.38};
    int featuresPerView = 350;

    // Everything that changes the prepared features, for cache keys.
    std::uint64_t Hash() const;
};

struct TargetModel {
    std::string name;
    double widthMetres = 0.0;
    cv::Size size;                       // the reference picture's size: corners are (0,0)..(w,h)
    std::vector<cv::Point2f> points;     // feature positions on the reference picture
    cv::Mat descriptors;                 // one row per point
    std::uint64_t imageHash = 0;
};

// Prepares the features of `gray` (8-bit, one channel). Deterministic.
TargetModel PrepareTargetModel(const cv::Mat& gray, const TargetModelSettings& settings);

// FNV-1a over the size and the pixels.
std::uint64_t HashImage(const cv::Mat& image);

}  // namespace orv::vision
