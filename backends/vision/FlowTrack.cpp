#include "backends/vision/FlowTrack.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

namespace orv::vision {
namespace {

constexpr int kGrid = 8;  // the quad's box is split into kGrid x kGrid cells for spreading points
constexpr double kAnchorMinCorrelation = 0.6;  // of the picture's and the frame's patch at a point
constexpr double kFlatPatchDeviation = 2.0;    // grey levels; flatter patches cannot be compared
constexpr float kAnchorMaxShift = 6.0f;      // pixels of drift one correction may remove
// Of the tracked points, this share must agree, and at least twice the track's minimum: points
// just added (possibly on a hand) are not yet known to lie on the print, so the share is low.
constexpr double kAnchorMinShare = 0.25;
constexpr double kNormalMean = 128.0, kNormalContrast = 48.0;  // grey level and deviation flow sees
constexpr float kForwardBackwardPixels = 1.0f;  // a point tracked back must land this near its start
constexpr double kSharpStreakPixels = 4.0;   // streaks up to this long are compared at full detail
constexpr int kMaxBlurLevels = 2;            // coarsest comparison: a quarter of the frame's detail

std::vector<cv::Point2f> Map(const cv::Matx33d& h, const std::vector<cv::Point2f>& points) {
    std::vector<cv::Point2f> out;
    if (!points.empty()) cv::perspectiveTransform(points, out, cv::Mat(h));
    return out;
}

// Normalised cross-correlation of the patches of `size` around `pa` in `a` and `pb` in `b`
// (sub-pixel positions); 0 when either patch is flat.
double PatchCorrelation(const cv::Mat& a, cv::Point2f pa, const cv::Mat& b, cv::Point2f pb, cv::Size size) {
    cv::Mat patchA, patchB;
    cv::getRectSubPix(a, size, pa, patchA, CV_32F);
    cv::getRectSubPix(b, size, pb, patchB, CV_32F);
    cv::Scalar meanA, devA, meanB, devB;
    cv::meanStdDev(patchA, meanA, devA);
    cv::meanStdDev(patchB, meanB, devB);
    if (devA[0] < kFlatPatchDeviation || devB[0] < kFlatPatchDeviation) return 0.0;
    const double products = (patchA - meanA[0]).dot(patchB - meanB[0]);
    return products / (devA[0] * devB[0] * static_cast<double>(size.area()));
}

}  // namespace

FlowPyramid BuildFlowPyramid(const cv::Mat& gray, const FlowSettings& settings) {
    // Flow assumes a point keeps its brightness from frame to frame, which an exposure step
    // breaks: each frame is brought to the same mean and contrast first.
    cv::Scalar mean, deviation;
    cv::meanStdDev(gray, mean, deviation);
    const double gain = kNormalContrast / std::max(1.0, deviation[0]);
    cv::Mat normal;
    gray.convertTo(normal, CV_8U, gain, kNormalMean - gain * mean[0]);
    FlowPyramid pyramid;
    cv::buildOpticalFlowPyramid(normal, pyramid.levels, settings.window, settings.levels, true);
    return pyramid;
}

void FlowTrack::Clear() {
    active_ = false;
    onPicture_.clear();
    inFrame_.clear();
    motion_ = cv::Matx33d::eye();
}

void FlowTrack::Seed(const Detection& detection, const cv::Mat& gray, cv::Size reference) {
    Clear();
    reference_ = reference;
    homography_ = detection.homography;
    const std::array<cv::Point2f, 4> quad = MapCorners(homography_, reference);
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(quad.begin(), quad.end()));

    // At most a few points per cell of the quad's box, in the detector's order.
    const int perCell = std::max(1, settings_.maxPoints / (kGrid * kGrid / 2));
    std::vector<int> used(kGrid * kGrid, 0);
    for (std::size_t i = 0; i < detection.framePoints.size() && Points() < settings_.maxPoints; ++i) {
        const cv::Point2f p = detection.framePoints[i];
        const int cx = std::clamp(static_cast<int>((p.x - box.x) * kGrid / std::max(1, box.width)), 0, kGrid - 1);
        const int cy = std::clamp(static_cast<int>((p.y - box.y) * kGrid / std::max(1, box.height)), 0, kGrid - 1);
        if (used[static_cast<std::size_t>(cy * kGrid + cx)]++ >= perCell) continue;
        onPicture_.push_back(detection.referencePoints[i]);
    }
    // Start every point where the fitted homography puts it, so the set is consistent.
    inFrame_ = Map(homography_, onPicture_);
    AddCorners(gray, reference, settings_.maxPoints - Points());
    active_ = Points() >= settings_.minPoints;
}

void FlowTrack::TopUp(const cv::Mat& gray, cv::Size reference) {
    if (active_ && Points() < settings_.maxPoints * 2 / 3) AddCorners(gray, reference, settings_.maxPoints - Points());
}

void FlowTrack::AddCorners(const cv::Mat& gray, cv::Size reference, int wanted) {
    if (wanted <= 0) return;
    const std::array<cv::Point2f, 4> quad = MapCorners(homography_, reference);
    const cv::Rect box =
        cv::boundingRect(std::vector<cv::Point2f>(quad.begin(), quad.end())) & cv::Rect(0, 0, gray.cols, gray.rows);
    if (box.width < 16 || box.height < 16) return;

    // Corners strictly inside the quad, away from its edges and from points already tracked.
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    std::vector<cv::Point> outline;
    for (const cv::Point2f& p : quad) outline.emplace_back(cvRound(p.x - box.x), cvRound(p.y - box.y));
    cv::fillConvexPoly(mask, outline, 255);
    cv::erode(mask, mask, cv::Mat(), {-1, -1}, 4);
    for (const cv::Point2f& p : inFrame_) cv::circle(mask, cv::Point(cvRound(p.x - box.x), cvRound(p.y - box.y)), 6, 0, -1);

    std::vector<cv::Point2f> corners;
    cv::goodFeaturesToTrack(gray(box), corners, wanted, 0.02, 6, mask, 5);
    if (corners.empty()) return;
    for (cv::Point2f& p : corners) p += cv::Point2f(static_cast<float>(box.x), static_cast<float>(box.y));
    const std::vector<cv::Point2f> back = Map(homography_.inv(), corners);
    onPicture_.insert(onPicture_.end(), back.begin(), back.end());
    inFrame_.insert(inFrame_.end(), corners.begin(), corners.end());
}

bool FlowTrack::Anchor(const std::vector<cv::Mat>& reference, const cv::Mat& gray, cv::Size frame,
                       const QuadLimits& limits) {
    if (!active_ || reference.empty()) return false;
    const cv::Size size = reference[0].size();
    const std::array<cv::Point2f, 4> quad = MapCorners(homography_, size);
    const std::vector<cv::Point2f> outline(quad.begin(), quad.end());
    const cv::Rect box = (cv::boundingRect(outline) + cv::Size(16, 16) - cv::Point(8, 8)) & cv::Rect({}, frame);
    if (box.width < 24 || box.height < 24) return false;

    // The level whose pixels are about one frame pixel, so the warp does not alias.
    const double scale = std::sqrt(std::max(1.0, cv::contourArea(outline)) / size.area());
    std::size_t level = 0;
    while (level + 1 < reference.size() && scale * double(1 << (level + 1)) <= 1.0) ++level;
    const double up = 1 << level;
    const cv::Matx33d toBox = cv::Matx33d(1, 0, -box.x, 0, 1, -box.y, 0, 0, 1) * homography_ *
                              cv::Matx33d(up, 0, 0, 0, up, 0, 0, 0, 1);
    cv::Mat warped;
    cv::warpPerspective(reference[level], warped, cv::Mat(toBox), box.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);

    // Match the print's brightness and contrast to the frame's before comparing them.
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    std::vector<cv::Point> inBox;
    for (const cv::Point2f& p : quad) inBox.emplace_back(cvRound(p.x - box.x), cvRound(p.y - box.y));
    cv::fillConvexPoly(mask, inBox, 255);
    const cv::Mat seen = gray(box);
    cv::Scalar printMean, printDev, seenMean, seenDev;
    cv::meanStdDev(warped, printMean, printDev, mask);
    cv::meanStdDev(seen, seenMean, seenDev, mask);
    const double gain = seenDev[0] / std::max(1.0, printDev[0]);
    warped.convertTo(warped, CV_8U, gain, seenMean[0] - gain * printMean[0]);

    // Motion blur: the frame smears the picture along its motion, which the sharp warp does
    // not. When they disagree at full detail and the last motion could have smeared the frame
    // that much, both are compared again at half the detail (each halving halves the streak),
    // so a fast pan is verified instead of lost.
    int maxLevels = 0;
    for (double streak = MotionPixels(); streak > kSharpStreakPixels && maxLevels < kMaxBlurLevels; streak /= 2)
        ++maxLevels;
    const int needed = std::max(2 * settings_.minPoints, static_cast<int>(kAnchorMinShare * Points()));
    const std::vector<cv::Point2f> predicted = Map(homography_, onPicture_);
    cv::Mat seenDetail = seen;
    for (int blurLevels = 0; blurLevels <= maxLevels; ++blurLevels) {
        if (blurLevels > 0) {
            cv::pyrDown(warped, warped);
            cv::pyrDown(seenDetail, seenDetail);
        }
        const float down = 1.0f / static_cast<float>(1 << blurLevels);
        std::vector<cv::Point2f> expected = predicted;
        for (cv::Point2f& p : expected) p = (p - cv::Point2f(static_cast<float>(box.x), static_cast<float>(box.y))) * down;
        std::vector<cv::Point2f> found = expected;
        std::vector<unsigned char> status;
        std::vector<float> error;
        cv::calcOpticalFlowPyrLK(warped, seenDetail, expected, found, status, error, settings_.window, 1,
                                 cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03),
                                 cv::OPTFLOW_USE_INITIAL_FLOW);
        // A point agrees when the picture matches the frame there after only a small
        // correction; on a hand or on another picture the flow wanders off or the patches no
        // longer look alike. Alike is judged by correlation, which ignores the brightness and
        // contrast of each patch: exposure steps, glare and a hand that upsets the frame's
        // overall levels do not matter.
        std::vector<cv::Point2f> onPicture, inFrame;
        for (std::size_t i = 0; i < status.size(); ++i) {
            const cv::Point2f shift = (found[i] - expected[i]) / down;
            if (status[i] && shift.dot(shift) < kAnchorMaxShift * kAnchorMaxShift &&
                PatchCorrelation(warped, expected[i], seenDetail, found[i], settings_.window) >= kAnchorMinCorrelation) {
                onPicture.push_back(onPicture_[i]);
                inFrame.push_back(found[i] / down + cv::Point2f(static_cast<float>(box.x), static_cast<float>(box.y)));
            }
        }
        if (static_cast<int>(onPicture.size()) < needed) continue;
        std::vector<unsigned char> inliers;
        cv::Mat h = cv::findHomography(onPicture, inFrame, cv::RANSAC, settings_.ransacPixels / down, inliers, 500, 0.995);
        if (h.empty() || cv::countNonZero(inliers) < needed) continue;
        const cv::Matx33d anchored(h);
        if (!IsPlausibleQuad(anchored, size, frame, limits)) continue;
        homography_ = anchored;
        // Only the points that matched the picture go on (the others were on a hand, in glare
        // or off the print); TopUp replaces them.
        onPicture_.clear();
        for (std::size_t i = 0; i < inliers.size(); ++i)
            if (inliers[i]) onPicture_.push_back(onPicture[i]);
        inFrame_ = Map(homography_, onPicture_);
        return true;
    }
    return false;
}

double FlowTrack::MotionPixels() const {
    if (!active_) return 0.0;
    // The picture's corners now and one step back: the mean distance they moved.
    const std::array<cv::Point2f, 4> now = MapCorners(homography_, reference_);
    const std::array<cv::Point2f, 4> before = MapCorners(motion_.inv() * homography_, reference_);
    double sum = 0.0;
    for (std::size_t c = 0; c < 4; ++c) sum += std::hypot(now[c].x - before[c].x, now[c].y - before[c].y);
    return sum / 4.0;
}

bool FlowTrack::Step(const FlowPyramid& previous, const FlowPyramid& current, cv::Size reference, cv::Size frame,
                     const QuadLimits& limits) {
    if (!active_ || previous.IsEmpty() || current.IsEmpty()) {
        Clear();
        return false;
    }
    // Predict with the last motion so fast pans start the search near the answer.
    std::vector<cv::Point2f> moved = Map(motion_ * homography_, onPicture_);
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(previous.levels, current.levels, inFrame_, moved, status, error, settings_.window,
                             settings_.levels,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03),
                             cv::OPTFLOW_USE_INITIAL_FLOW);

    // Tracked back, a point must return to where it started: flow that slid along an edge, or
    // onto a hand, does not.
    std::vector<cv::Point2f> back = inFrame_;
    std::vector<unsigned char> backStatus;
    cv::calcOpticalFlowPyrLK(current.levels, previous.levels, moved, back, backStatus, error, settings_.window,
                             settings_.levels,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    std::vector<cv::Point2f> keptPicture, keptFrame;
    for (std::size_t i = 0; i < status.size(); ++i) {
        const cv::Point2f miss = back[i] - inFrame_[i];
        if (!backStatus[i] || miss.dot(miss) > kForwardBackwardPixels * kForwardBackwardPixels) status[i] = 0;
    }
    for (std::size_t i = 0; i < status.size(); ++i)
        if (status[i] && moved[i].x >= 0 && moved[i].y >= 0 && moved[i].x < frame.width && moved[i].y < frame.height) {
            keptPicture.push_back(onPicture_[i]);
            keptFrame.push_back(moved[i]);
        }
    if (static_cast<int>(keptPicture.size()) < settings_.minPoints) {
        Clear();
        return false;
    }

    std::vector<unsigned char> inliers;
    cv::Mat h = cv::findHomography(keptPicture, keptFrame, cv::RANSAC, settings_.ransacPixels, inliers, 500, 0.995);
    if (h.empty()) {
        Clear();
        return false;
    }
    onPicture_.clear();
    inFrame_.clear();
    for (std::size_t i = 0; i < inliers.size(); ++i)
        if (inliers[i]) {
            onPicture_.push_back(keptPicture[i]);
            inFrame_.push_back(keptFrame[i]);
        }
    if (Points() < settings_.minPoints) {
        Clear();
        return false;
    }
    cv::Mat refined = cv::findHomography(onPicture_, inFrame_, 0);
    const cv::Matx33d next(refined.empty() ? h : refined);
    if (!IsPlausibleQuad(next, reference, frame, limits)) {
        Clear();
        return false;
    }
    motion_ = next * homography_.inv();
    homography_ = next;
    return true;
}

}  // namespace orv::vision
