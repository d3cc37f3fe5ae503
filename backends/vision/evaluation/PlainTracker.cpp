/*
 * Finds each registered target in a frame from that frame alone. AddTarget turns a picture into
 * ORB descriptors with matching points on the picture, and the index it returns is the target's
 * place in the results. Process extracts the frame's features once, then for each target matches,
 * filters, fits a homography and maps the picture's corners into the frame. Apart from the last
 * skipped frame size, which only limits logging, nothing carries over between frames.
 */
#include "backends/vision/evaluation/PlainTracker.h"

#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/OpenCvThreads.h"
#include "backends/vision/track/QuadCheck.h"
#include "backends/vision/track/TargetModel.h"
#include "engine/diag/Log.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>

namespace orv::vision {

PlainTracker::PlainTracker(const PlainTrackerSettings& settings)
    : settings_(settings),
      frameOrb_(cv::ORB::create(settings.frameFeatures)),
      referenceOrb_(cv::ORB::create(settings.referenceFeatures)) {
    RunOpenCvOnCallingThreads();
}

int PlainTracker::AddTarget(const TargetDefinition& target) {
    if (target.name.empty() || !target.image.IsWellFormed() || !(target.widthMetres > 0.0)) {
        Log::Error("plain tracker: target '", target.name, "' needs a name, a usable image and a positive width");
        return -1;
    }
    if (!IsTrackableAspect({target.image.width, target.image.height})) {
        Log::Error("plain tracker: target '", target.name, "' is refused: its picture, ",
                   UntrackableAspectReason({target.image.width, target.image.height}));
        return -1;
    }
    const cv::Mat gray = GrayOf(target.image);
    // Every picture is brought to the same width before extraction, so targets of different
    // resolution are described at a like scale. At the default 960, a picture 1920 wide gets 0.5
    // and area averaging, one 480 wide gets 2.0 and linear interpolation.
    const double scale = static_cast<double>(settings_.referenceWidth) / gray.cols;
    cv::Mat working;
    cv::resize(gray, working, {}, scale, scale, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    Target t{target.name, gray.size(), {}, {}};
    std::vector<cv::KeyPoint> keypoints;
    referenceOrb_->detectAndCompute(working, cv::noArray(), keypoints, t.descriptors);
    // At the default of 15 inliers this asks for 60 features, since many are lost to the ratio
    // test and RANSAC.
    if (static_cast<int>(keypoints.size()) < 4 * settings_.minInliers) {
        Log::Error("plain tracker: target '", target.name, "' has too little texture (", keypoints.size(), " features)");
        return -1;
    }
    // Back to the original picture's pixels, the units of t.size, with which Process checks and
    // maps the corners.
    for (const cv::KeyPoint& k : keypoints) t.points.push_back(k.pt * static_cast<float>(1.0 / scale));
    targets_.push_back(std::move(t));
    return static_cast<int>(targets_.size()) - 1;
}

TrackingResult PlainTracker::Process(const CameraFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    TrackingResult result;
    result.frameIndex = frame.index;
    result.targets.resize(targets_.size());
    // Filled before the frame is checked, so a refused frame still lists every target by name and
    // index.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        result.targets[i].name = targets_[i].name;
        result.targets[i].targetIndex = static_cast<int>(i);
    }
    if (!frame.IsWellFormed()) {
        Log::Error("plain tracker: frame ", frame.index, " is malformed");
        return result;
    }
    if (!AcceptFrameSize(frame, "plain tracker", skippedSize_)) return result;
    const cv::Mat gray = GrayOf(frame);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    frameOrb_->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
    for (std::size_t i = 0; i < targets_.size() && !descriptors.empty(); ++i) {
        const Target& t = targets_[i];
        std::vector<std::vector<cv::DMatch>> candidates;
        matcher_.knnMatch(descriptors, t.descriptors, candidates, 2);
        std::vector<cv::Point2f> onPicture, inFrame;
        // Keeps a match only if its best distance is clearly below the second best: at 0.75, 30
        // against 50 passes (limit 37.5) and 40 against 50 is dropped as ambiguous. The frame is
        // the query side and the target the train side, which decides the index used for each
        // list.
        for (const std::vector<cv::DMatch>& c : candidates)
            if (c.size() == 2 && c[0].distance < settings_.ratio * c[1].distance) {
                onPicture.push_back(t.points[static_cast<std::size_t>(c[0].trainIdx)]);
                inFrame.push_back(keypoints[static_cast<std::size_t>(c[0].queryIdx)].pt);
            }
        if (static_cast<int>(onPicture.size()) < settings_.minInliers) continue;
        std::vector<unsigned char> inliers;
        const cv::Mat h = cv::findHomography(onPicture, inFrame, cv::RANSAC, settings_.ransacPixels, inliers);
        if (h.empty() || cv::countNonZero(inliers) < settings_.minInliers) continue;
        const cv::Matx33d homography(h);
        // Enough inliers do not rule out a degenerate shape, so the outline must pass too; found
        // is set only past this last check.
        if (!IsPlausibleQuad(homography, t.size, gray.size(), {})) continue;
        TargetObservation& out = result.targets[i];
        out.found = out.measured = true;
        out.inliers = cv::countNonZero(inliers);
        const std::array<cv::Point2f, 4> corners = MapCorners(homography, t.size);
        for (std::size_t c = 0; c < 4; ++c) out.corners[c] = {corners[c].x, corners[c].y};
    }
    result.costMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace orv::vision
