/*
 * Judges one grey frame by simple pixel statistics and turns them into a single condition.
 * ImageTracker::Process does this only on frames where no target was measured: it first asks
 * PartialMatchTarget whose turn it is, then passes that index and the search result to Measure.
 * The two share the frame counter, which Measure advances, so they must be called in that order.
 */
#include "backends/vision/track/FrameQualityMeter.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace orv::vision {
namespace {

float Percentile(const cv::Mat& gray, double share) {
    int histogram[256] = {};
    for (int y = 0; y < gray.rows; ++y) {
        const std::uint8_t* row = gray.ptr<std::uint8_t>(y);
        for (int x = 0; x < gray.cols; ++x) ++histogram[row[x]];
    }
    // With share 0.95 and 1000 pixels, this returns the lowest level that at least 950 pixels do
    // not exceed.
    const double wanted = share * static_cast<double>(gray.total());
    double seen = 0.0;
    for (int level = 0; level < 256; ++level)
        if ((seen += histogram[level]) >= wanted) return static_cast<float>(level);
    return 255.0f;
}

// The share of the frame in saturated blobs big enough to be a reflection, not a highlight.
float GlareShare(const cv::Mat& gray, int level, float minBlob) {
    cv::Mat saturated, labels, stats, centroids;
    // THRESH_BINARY keeps values strictly above its threshold, so one is subtracted to let a pixel
    // exactly at the level count.
    cv::threshold(gray, saturated, level - 1, 255, cv::THRESH_BINARY);
    const int count = cv::connectedComponentsWithStats(saturated, labels, stats, centroids, 8, CV_32S);
    const double minArea = minBlob * static_cast<double>(gray.total());
    double area = 0.0;
    // Label 0 is the background, so blobs start at 1.
    for (int i = 1; i < count; ++i) {
        const int a = stats.at<int>(i, cv::CC_STAT_AREA);
        if (a >= minArea) area += a;
    }
    return static_cast<float>(area / static_cast<double>(gray.total()));
}

}  // namespace

int FrameQualityMeter::PartialMatchTarget(int targetCount) {
    if (targetCount <= 0 || settings_.partialEveryFrames <= 0 || frame_ % settings_.partialEveryFrames != 0) return -1;
    // Wrapped before use, since the stored index may equal the count after the last turn. With 3
    // targets and a period of 4, counter values 0, 4, 8 and 12 give targets 0, 1, 2 and 0.
    nextTarget_ %= targetCount;
    return nextTarget_++;
}

FrameQuality FrameQualityMeter::Measure(const cv::Mat& gray, int checkedTarget,
                                       const std::optional<PartialMatch>& partial) {
    // Counted before the empty check, so an empty frame still moves the turns on.
    ++frame_;
    FrameQuality quality;
    if (gray.empty()) return quality;
    cv::Mat small;
    // Capped at 1, so a narrow frame is never enlarged.
    const double scale = std::min(1.0, static_cast<double>(settings_.workingWidth) / gray.cols);
    cv::resize(gray, small, cv::Size(), scale, scale, cv::INTER_AREA);

    cv::Scalar mean, deviation;
    cv::meanStdDev(small, mean, deviation);
    quality.meanLuminance = static_cast<float>(mean[0]);
    quality.brightLuminance = Percentile(small, 0.95);
    cv::Mat edges;
    cv::Laplacian(small, edges, CV_32F);
    cv::Scalar edgeMean, edgeDeviation;
    cv::meanStdDev(edges, edgeMean, edgeDeviation);
    const float contrast = static_cast<float>(deviation[0]);
    // Dividing by contrast cancels a uniform scaling of brightness differences; a flat frame would
    // divide by zero.
    quality.sharpness = contrast > 0.0f ? static_cast<float>(edgeDeviation[0]) / contrast : 0.0f;
    quality.glareShare = GlareShare(small, settings_.saturatedLevel, settings_.glareMinBlob);

    if (partial) {
        held_ = partial;
        heldTarget_ = checkedTarget;
    } else if (checkedTarget >= 0 && checkedTarget == heldTarget_) {
        held_.reset();
        heldTarget_ = -1;
    }
    if (held_) {
        quality.candidateFill = static_cast<float>(held_->fill);
        quality.candidateTilt = static_cast<float>(held_->tiltDegrees);
    }
    quality.condition = Classify(quality, contrast);
    return quality;
}

FrameCondition FrameQualityMeter::Classify(const FrameQuality& q, float contrast) const {
    if (q.meanLuminance < settings_.darkMean && q.brightLuminance < settings_.darkBright) return FrameCondition::Dark;
    if (q.glareShare > settings_.glareAbove && q.glareShare < settings_.glareBelow) return FrameCondition::Glare;
    if (contrast >= settings_.minContrast && q.sharpness < settings_.blurredBelow) return FrameCondition::Blurred;
    // A print this small has its corners too close together to judge its slant.
    if (q.candidateFill > 0.0f && q.candidateFill < settings_.farBelowFill) return FrameCondition::Far;
    if (q.candidateFill > 0.0f && q.candidateTilt > settings_.steepAboveDegrees) return FrameCondition::Steep;
    return FrameCondition::Clear;
}

void FrameQualityMeter::Reset() {
    frame_ = 0;
    nextTarget_ = 0;
    held_.reset();
    heldTarget_ = -1;
}

}  // namespace orv::vision
