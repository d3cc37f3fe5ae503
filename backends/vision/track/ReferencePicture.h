#pragma once
// A target's picture in gray, kept for checking followed frames against it. Only the targets
// being followed need it at full detail, so it is held deflated (line art shrinks twenty-fold
// or more) and inflated into a pyramid while it is in use: a database of many pages then costs
// little more than their features.

#include <vector>

#include <opencv2/core.hpp>

#include "backends/vision/mat/DeflatedMat.h"

namespace orv::vision {

class ReferencePicture {
public:
    ReferencePicture() = default;
    explicit ReferencePicture(const cv::Mat& gray);  // 8-bit, one channel

    cv::Size size() const { return size_; }
    // The picture is halved per level, down to about 64 pixels wide, at most 6 levels.
    std::size_t LevelCount() const { return levelCount_; }
    // Level `level` (0: the picture itself), inflated on the first call after construction or
    // Release; empty (logged) when it does not unpack. The halved levels stay until Release;
    // the full-size one, as large as all the others together and needed only for a print seen
    // at more than half its size, only until a halved level is asked for.
    const cv::Mat& Level(std::size_t level);
    // Drops the pyramid; the deflated picture stays (one that could not be packed is kept).
    void Release();
    bool IsInflated() const { return !levels_.empty(); }

    std::size_t DeflatedBytes() const { return deflated_.bytes(); }
    // Bytes of the levels inflated now.
    std::size_t InflatedBytes() const;

private:
    cv::Size size_;
    std::size_t levelCount_ = 0;
    DeflatedMat deflated_;
    std::vector<cv::Mat> levels_;
};

}  // namespace orv::vision
