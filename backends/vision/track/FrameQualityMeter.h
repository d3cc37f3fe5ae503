#pragma once
// Measures why a frame shows no target, cheaply, on a small grey copy of it: its light (mean
// and 95th-percentile luminance), its sharpness (Laplacian energy against the picture's
// contrast, so a plain wall is not called blurred), glare (saturated blobs), and a partial
// match of a target from the tracker (too small, too slanted). The condition is the first rule
// that holds, in the order a child should fix them: light, glare, shake, then distance and angle.

#include "backends/vision/track/PartialMatch.h"
#include "engine/ar/FrameQuality.h"

#include <optional>

#include <opencv2/core.hpp>

namespace orv::vision {

struct FrameQualitySettings {
    int workingWidth = 320;          // the frame is shrunk to this width first
    float darkMean = 45.0f;          // mean luminance below this, and
    float darkBright = 110.0f;       //   the brightest 5% below this: too dark
    float minContrast = 12.0f;       // luminance standard deviation below this: nothing to judge
    float blurredBelow = 0.1f;       // sharpness below this: blurred
    int saturatedLevel = 250;        // a pixel this bright is saturated
    float glareMinBlob = 0.002f;     // saturated blobs smaller than this share of the frame are highlights
    float glareAbove = 0.008f;       // saturated blobs covering more than this share: glare
    float glareBelow = 0.5f;         //   unless they cover more than this (a white page filling the view)
    float farBelowFill = 0.05f;      // a partial match covering less of the frame: too far
    float steepAboveDegrees = 52.0f; // a partial match slanting more: too steep
    int partialEveryFrames = 4;      // a partial match is looked for this seldom, one target in turn;
                                     // one found counts until its target's next turn
};

class FrameQualityMeter {
public:
    explicit FrameQualityMeter(const FrameQualitySettings& settings = {}) : settings_(settings) {}

    // Which of `targetCount` targets to look for a partial match of in this frame, or -1.
    int PartialMatchTarget(int targetCount);
    // The measures of `gray` (8-bit, one channel) and their condition. `checkedTarget` is the
    // target a partial match was looked for in this frame (-1: none) and `partial` what was found.
    FrameQuality Measure(const cv::Mat& gray, int checkedTarget, const std::optional<PartialMatch>& partial);
    void Reset();

private:
    FrameCondition Classify(const FrameQuality& quality, float contrast) const;

    FrameQualitySettings settings_;
    int frame_ = 0;
    int nextTarget_ = 0;
    std::optional<PartialMatch> held_;
    int heldTarget_ = -1;
};

}  // namespace orv::vision
