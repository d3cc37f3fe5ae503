#pragma once
// The textbook pipeline the image tracker is measured against: on every frame, ORB features,
// brute-force Hamming matching with a ratio test against each target's ORB features, and a
// RANSAC homography. No memory between frames: a target is found exactly when it is located.

#include "engine/ar/Tracker.h"

#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

namespace orv::vision {

struct PlainTrackerSettings {
    int frameFeatures = 1000;
    int referenceFeatures = 1000;  // on the target picture resized to `referenceWidth`
    int referenceWidth = 960;
    float ratio = 0.75f;
    double ransacPixels = 3.0;
    int minInliers = 15;
};

class PlainTracker final : public Tracker {
public:
    explicit PlainTracker(const PlainTrackerSettings& settings = {});

    int AddTarget(const TargetDefinition& target) override;
    TrackingResult Process(const CameraFrame& frame) override;
    void Reset() override {}

private:
    struct Target {
        std::string name;
        cv::Size size;                   // the reference picture's size
        std::vector<cv::Point2f> points;  // on the reference picture
        cv::Mat descriptors;
    };

    PlainTrackerSettings settings_;
    cv::Ptr<cv::ORB> frameOrb_, referenceOrb_;
    cv::BFMatcher matcher_{cv::NORM_HAMMING};
    std::vector<Target> targets_;
    cv::Size skippedSize_;  // the size of the last frames too small to track, logged once
};

}  // namespace orv::vision
