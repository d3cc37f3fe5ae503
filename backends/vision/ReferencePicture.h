#pragma once
// A target's picture in gray, kept for checking followed frames against it. Only the targets
// being followed need it at full detail, so it is held deflated (line art shrinks twenty-fold
// or more) and inflated into a pyramid while it is in use: a database of many pages then costs
// little more than their features.

#include <vector>

#include <opencv2/core.hpp>

#include "backends/vision/DeflatedMat.h"

namespace orv::vision {

class ReferencePicture {
public:
    ReferencePicture() = default;
    explicit ReferencePicture(const cv::Mat& gray);  // 8-bit, one channel

    cv::Size size() const { return size_; }
    // The picture halved per level (down to about 64 pixels wide, at most 6 levels), inflated
    // on the first call after construction or Release.
    const std::vector<cv::Mat>& Levels();
    // Drops the pyramid; the deflated picture stays (one that could not be packed is kept).
    void Release();
    bool IsInflated() const { return !levels_.empty(); }

    std::size_t DeflatedBytes() const { return deflated_.bytes(); }

private:
    cv::Size size_;
    DeflatedMat deflated_;
    std::vector<cv::Mat> levels_;
};

}  // namespace orv::vision
