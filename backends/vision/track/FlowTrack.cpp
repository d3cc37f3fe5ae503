#include "backends/vision/track/FlowTrack.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace orv::vision {
namespace {

constexpr int kGrid = 8;  // the quad's box is split into kGrid x kGrid cells for spreading points
constexpr double kAnchorMinCorrelation = 0.6;  // of the picture's and the frame's patch at a point
constexpr double kAnchorMinSpread = 0.1;       // hull of the agreeing points, as a share of the picture
constexpr double kFlatPatchDeviation = 2.0;    // grey levels; flatter patches cannot be compared
constexpr float kAnchorMaxShift = 6.0f;      // pixels of drift one correction may remove
constexpr float kAnchorMaxCornerShift = 2.5f * kAnchorMaxShift;  // pixels one correction may move a corner
// Of the tracked points, this share must agree, and at least twice the track's minimum: points
// just added (possibly on a hand) are not yet known to lie on the print, so the share is low.
constexpr double kAnchorMinShare = 0.25;
constexpr double kNormalMean = 128.0, kNormalContrast = 48.0;  // grey level and deviation flow sees
constexpr double kForwardBackwardPixels = 1.0;  // a point tracked back must land this near its start,
constexpr double kForwardBackwardPerPixel = 0.05;  //   and this much nearer per pixel of motion
constexpr int kShiftLevel = 2;                  // pyramid level the frame-to-frame shift is measured on
constexpr double kMinShiftResponse = 0.05;      // weaker phase-correlation peaks are ignored
constexpr double kSharpStreakPixels = 4.0;   // motion up to this (pixels a frame) is compared unsmeared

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

// The smear of a straight streak `along` (its length and direction, pixels), centred: a
// normalised line of samples spread over the nearest pixels.
cv::Mat StreakKernel(cv::Point2f along) {
    const float length = std::hypot(along.x, along.y);
    const int half = static_cast<int>(std::ceil(length / 2.0f)) + 1;
    cv::Mat kernel = cv::Mat::zeros(2 * half + 1, 2 * half + 1, CV_32F);
    const int samples = std::max(2, static_cast<int>(length * 4.0f));
    for (int i = 0; i <= samples; ++i) {
        const cv::Point2f p = along * (static_cast<float>(i) / samples - 0.5f) + cv::Point2f(half, half);
        const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
        const float fx = p.x - x, fy = p.y - y;
        kernel.at<float>(y, x) += (1 - fx) * (1 - fy);
        kernel.at<float>(y, x + 1) += fx * (1 - fy);
        kernel.at<float>(y + 1, x) += (1 - fx) * fy;
        kernel.at<float>(y + 1, x + 1) += fx * fy;
    }
    return kernel / cv::sum(kernel)[0];
}

// How far the content of `box` (full-resolution pixels) moved from `previous` to `current`,
// by phase correlation on a coarse level of the pyramids: cheap, and a motion-blur streak is
// short there. Empty when the box is too small or the correlation has no clear peak.
std::optional<cv::Point2f> CoarseShift(const FlowPyramid& previous, const FlowPyramid& current, cv::Rect box) {
    const int levels = static_cast<int>(std::min(previous.levels.size(), current.levels.size()));
    const int level = std::min(kShiftLevel, levels - 1);
    if (level < 0) return std::nullopt;
    const cv::Mat& before = previous.levels[static_cast<std::size_t>(level)];
    const cv::Mat& after = current.levels[static_cast<std::size_t>(level)];
    const int scale = 1 << level;
    const cv::Rect region = cv::Rect(box.x / scale, box.y / scale, box.width / scale, box.height / scale) &
                            cv::Rect({}, before.size()) & cv::Rect({}, after.size());
    if (region.width < 16 || region.height < 16) return std::nullopt;
    cv::Mat a, b, window;
    before(region).convertTo(a, CV_32F);
    after(region).convertTo(b, CV_32F);
    cv::createHanningWindow(window, region.size(), CV_32F);
    double response = 0.0;
    const cv::Point2d shift = cv::phaseCorrelate(a, b, window, &response);
    if (response < kMinShiftResponse) return std::nullopt;
    return cv::Point2f(static_cast<float>(shift.x * scale), static_cast<float>(shift.y * scale));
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
    return BuildPyramid(normal, settings.window, settings.levels);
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

bool FlowTrack::Anchor(ReferencePicture& reference, const cv::Mat& gray, cv::Size frame,
                       const QuadLimits& limits) {
    if (!active_ || reference.LevelCount() == 0) return false;
    const cv::Size size = reference.size();
    const std::array<cv::Point2f, 4> quad = MapCorners(homography_, size);
    const std::vector<cv::Point2f> outline(quad.begin(), quad.end());
    const cv::Rect box = (cv::boundingRect(outline) + cv::Size(16, 16) - cv::Point(8, 8)) & cv::Rect({}, frame);
    if (box.width < 24 || box.height < 24) return false;
    const cv::Mat seen = gray(box);
    const cv::Mat warped = PictureInBox(reference, quad, box, seen);
    if (warped.empty()) return false;

    // Motion blur: the frame smears the picture along its motion, which the sharp warp does
    // not. When they disagree and the picture moved fast, the warp is smeared the same way (a
    // streak along the last motion, as long as the motion or half of it: the shutter time is
    // not known) and compared again, so a fast pan is verified instead of lost.
    const cv::Point2f motion = MotionVector();
    std::vector<double> streaks{0.0};
    if (std::hypot(motion.x, motion.y) > kSharpStreakPixels) streaks.insert(streaks.end(), {1.0, 0.5});
    const int needed = std::max(2 * settings_.minPoints, static_cast<int>(kAnchorMinShare * Points()));
    const cv::Point2f corner(static_cast<float>(box.x), static_cast<float>(box.y));
    std::vector<cv::Point2f> expected = Map(homography_, onPicture_);
    for (cv::Point2f& p : expected) p -= corner;
    for (double streak : streaks) {
        cv::Mat print = warped;
        if (streak > 0.0) cv::filter2D(warped, print, -1, StreakKernel(motion * static_cast<float>(streak)));
        std::vector<cv::Point2f> onPicture, inFrame;
        AgreeingPoints(print, seen, expected, corner, onPicture, inFrame);
        if (static_cast<int>(onPicture.size()) < needed) continue;
        std::vector<unsigned char> inliers;
        cv::Mat h = cv::findHomography(onPicture, inFrame, cv::RANSAC, settings_.ransacPixels, inliers, 500, 0.995);
        if (h.empty() || cv::countNonZero(inliers) < needed) continue;
        std::vector<cv::Point2f> agreeing;
        for (std::size_t i = 0; i < inliers.size(); ++i)
            if (inliers[i]) agreeing.push_back(onPicture[i]);
        const cv::Matx33d anchored(h);
        if (!IsSoundCorrection(anchored, agreeing, size, frame, limits)) continue;
        homography_ = anchored;
        // Only the points that matched the picture go on (the others were on a hand, in glare
        // or off the print); TopUp replaces them.
        onPicture_ = std::move(agreeing);
        inFrame_ = Map(homography_, onPicture_);
        return true;
    }
    return false;
}

cv::Mat FlowTrack::PictureInBox(ReferencePicture& reference, const std::array<cv::Point2f, 4>& quad, cv::Rect box,
                                const cv::Mat& seen) const {
    // The level whose pixels are about one frame pixel, so the warp does not alias.
    const std::vector<cv::Point2f> outline(quad.begin(), quad.end());
    const double scale = std::sqrt(std::max(1.0, cv::contourArea(outline)) / reference.size().area());
    std::size_t level = 0;
    while (level + 1 < reference.LevelCount() && scale * double(1 << (level + 1)) <= 1.0) ++level;
    const cv::Mat& picture = reference.Level(level);
    if (picture.empty()) return {};
    const double up = 1 << level;
    const cv::Matx33d toBox = cv::Matx33d(1, 0, -box.x, 0, 1, -box.y, 0, 0, 1) * homography_ *
                              cv::Matx33d(up, 0, 0, 0, up, 0, 0, 0, 1);
    cv::Mat warped;
    cv::warpPerspective(picture, warped, cv::Mat(toBox), box.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);

    // Match the print's brightness and contrast to the frame's before comparing them.
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    std::vector<cv::Point> inBox;
    for (const cv::Point2f& p : quad) inBox.emplace_back(cvRound(p.x - box.x), cvRound(p.y - box.y));
    cv::fillConvexPoly(mask, inBox, 255);
    cv::Scalar printMean, printDev, seenMean, seenDev;
    cv::meanStdDev(warped, printMean, printDev, mask);
    cv::meanStdDev(seen, seenMean, seenDev, mask);
    const double gain = seenDev[0] / std::max(1.0, printDev[0]);
    warped.convertTo(warped, CV_8U, gain, seenMean[0] - gain * printMean[0]);
    return warped;
}

// A point agrees when the picture matches the frame there after only a small correction; on a
// hand or on another picture the flow wanders off or the patches no longer look alike. Alike
// is judged by correlation, which ignores the brightness and contrast of each patch: exposure
// steps, glare and a hand that upsets the frame's overall levels do not matter.
void FlowTrack::AgreeingPoints(const cv::Mat& print, const cv::Mat& seen, const std::vector<cv::Point2f>& expected,
                               cv::Point2f corner, std::vector<cv::Point2f>& onPicture,
                               std::vector<cv::Point2f>& inFrame) const {
    std::vector<cv::Point2f> found = expected;
    std::vector<unsigned char> status;
    TrackPoints(BuildPyramid(print, settings_.window, 1), BuildPyramid(seen, settings_.window, 1), expected, found,
                status, {settings_.window, 1});
    for (std::size_t i = 0; i < status.size(); ++i) {
        const cv::Point2f shift = found[i] - expected[i];
        if (status[i] && shift.dot(shift) < kAnchorMaxShift * kAnchorMaxShift &&
            PatchCorrelation(print, expected[i], seen, found[i], settings_.window) >= kAnchorMinCorrelation) {
            onPicture.push_back(onPicture_[i]);
            inFrame.push_back(found[i] + corner);
        }
    }
}

bool FlowTrack::IsSoundCorrection(const cv::Matx33d& anchored, const std::vector<cv::Point2f>& agreeing,
                                  cv::Size size, cv::Size frame, const QuadLimits& limits) const {
    if (!IsPlausibleQuad(anchored, size, frame, limits)) return false;
    // Points bunched in one part of the picture fit a homography that can be far off at the
    // corners: they must span enough of it.
    std::vector<cv::Point2f> hull;
    cv::convexHull(agreeing, hull);
    const double spread = cv::contourArea(hull) / size.area();
    if (spread < kAnchorMinSpread) return false;
    // A correction moves the corners about as far as it moved the points, times the lever the
    // points have on them (the less of the picture they span, the longer); much further is an
    // extrapolation from points that do not pin the picture down: a hand over the rest of the
    // print lets points that hardly moved swing the corners under it.
    const std::vector<cv::Point2f> was = Map(homography_, agreeing), is = Map(anchored, agreeing);
    double pointsMoved = 0.0;
    for (std::size_t i = 0; i < was.size(); ++i)
        pointsMoved = std::max(pointsMoved, static_cast<double>(std::hypot(is[i].x - was[i].x, is[i].y - was[i].y)));
    const double allowed = std::min<double>(kAnchorMaxCornerShift,
                                            kAnchorMaxShift + pointsMoved * (1.0 + 2.0 / std::sqrt(spread)));
    const std::array<cv::Point2f, 4> before = MapCorners(homography_, size), after = MapCorners(anchored, size);
    for (std::size_t c = 0; c < 4; ++c) {
        const cv::Point2f moved = after[c] - before[c];
        if (!(moved.dot(moved) <= allowed * allowed)) return false;
    }
    return true;
}

cv::Point2f FlowTrack::MotionVector() const {
    if (!active_) return {};
    // The picture's corners now and one step back: how far they moved, on average.
    const std::array<cv::Point2f, 4> now = MapCorners(homography_, reference_);
    const std::array<cv::Point2f, 4> before = MapCorners(motion_.inv() * homography_, reference_);
    cv::Point2f sum(0, 0);
    for (std::size_t c = 0; c < 4; ++c) sum += now[c] - before[c];
    return sum * 0.25f;
}

double FlowTrack::MotionPixels() const {
    const cv::Point2f v = MotionVector();
    return std::hypot(v.x, v.y);
}

bool FlowTrack::Step(const FlowPyramid& previous, const FlowPyramid& current, cv::Size reference, cv::Size frame,
                     const QuadLimits& limits) {
    if (!active_ || previous.IsEmpty() || current.IsEmpty()) {
        Clear();
        return false;
    }
    // Predict with the last motion, its shift corrected by the one measured between the two
    // frames, so fast pans (and their sudden starts and turns) begin the search near the answer.
    cv::Matx33d predicted = motion_ * homography_;
    const std::array<cv::Point2f, 4> quad = MapCorners(homography_, reference);
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(quad.begin(), quad.end())) & cv::Rect({}, frame);
    const std::optional<cv::Point2f> shift = CoarseShift(previous, current, box);
    double speed = MotionPixels();
    if (shift) {
        const cv::Point2f centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
        const std::vector<cv::Point2f> extrapolated = Map(motion_, {centre});
        const cv::Point2f correction = centre + *shift - extrapolated[0];
        predicted = cv::Matx33d(1, 0, correction.x, 0, 1, correction.y, 0, 0, 1) * predicted;
        speed = std::hypot(shift->x, shift->y);
    }
    std::vector<cv::Point2f> moved = Map(predicted, onPicture_);
    std::vector<unsigned char> status;
    const FlowSearch search{settings_.window, settings_.levels};
    TrackPoints(previous, current, inFrame_, moved, status, search);

    // Tracked back, a point must return to where it started: flow that slid along an edge, or
    // onto a hand, does not.
    std::vector<cv::Point2f> back = Map(homography_ * predicted.inv(), moved);  // the prediction, undone
    std::vector<unsigned char> backStatus;
    TrackPoints(current, previous, moved, back, backStatus, search);
    std::vector<cv::Point2f> keptPicture, keptFrame;
    // Flow on a smeared frame is less exact: the allowance grows with the speed.
    const double allowed = kForwardBackwardPixels + kForwardBackwardPerPixel * speed;
    for (std::size_t i = 0; i < status.size(); ++i) {
        const cv::Point2f miss = back[i] - inFrame_[i];
        if (!backStatus[i] || miss.dot(miss) > allowed * allowed) status[i] = 0;
    }
    for (std::size_t i = 0; i < status.size(); ++i)
        if (status[i] && moved[i].x >= 0 && moved[i].y >= 0 && moved[i].x < frame.width && moved[i].y < frame.height) {
            keptPicture.push_back(onPicture_[i]);
            keptFrame.push_back(moved[i]);
        }
    std::optional<cv::Matx33d> next = FitPoints(keptPicture, keptFrame, reference, frame, limits);
    if (!next && shift && IsPlausibleQuad(predicted, reference, frame, limits)) {
        // A sudden smear (from a sharp frame into a fast pan) defeats point flow, not the
        // shift of the whole picture: the track moves by that shift, unconfirmed, and the
        // check against the picture that follows decides whether it is shown.
        next = predicted;
        inFrame_ = Map(predicted, onPicture_);
    }
    if (!next) {
        Clear();
        return false;
    }
    motion_ = *next * homography_.inv();
    homography_ = *next;
    return true;
}

std::optional<cv::Matx33d> FlowTrack::FitPoints(const std::vector<cv::Point2f>& onPicture,
                                                const std::vector<cv::Point2f>& inFrame, cv::Size reference,
                                                cv::Size frame, const QuadLimits& limits) {
    if (static_cast<int>(onPicture.size()) < settings_.minPoints) return std::nullopt;
    std::vector<unsigned char> inliers;
    cv::Mat h = cv::findHomography(onPicture, inFrame, cv::RANSAC, settings_.ransacPixels, inliers, 500, 0.995);
    if (h.empty() || cv::countNonZero(inliers) < settings_.minPoints) return std::nullopt;
    std::vector<cv::Point2f> keptPicture, keptFrame;
    for (std::size_t i = 0; i < inliers.size(); ++i)
        if (inliers[i]) {
            keptPicture.push_back(onPicture[i]);
            keptFrame.push_back(inFrame[i]);
        }
    cv::Mat refined = cv::findHomography(keptPicture, keptFrame, 0);
    const cv::Matx33d fitted(refined.empty() ? h : refined);
    if (!IsPlausibleQuad(fitted, reference, frame, limits)) return std::nullopt;
    onPicture_ = std::move(keptPicture);
    inFrame_ = std::move(keptFrame);
    return fitted;
}

}  // namespace orv::vision
