/*
 * Extracts features from gray frames and decides whether a target's matches really show it. Verify
 * narrows in steps: enough matches, a robust homography, enough inliers in number and share,
 * inliers spread over the picture, then a refit and a check of the outline; failing one of these
 * checks gives no detection. Its two point lists are paired by index.
 */
#include "backends/vision/track/Detector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace orv::vision {

Detector::Detector(const DetectorSettings& settings)
    : settings_(settings), features_(MakeFeatures(settings.features, settings.maxFeatures, settings.pyramidLevels)) {}

FrameFeatures Detector::Extract(const cv::Mat& gray) const {
    FrameFeatures frame;
    features_->detectAndCompute(gray, cv::noArray(), frame.keypoints, frame.descriptors);
    return frame;
}

FrameFeatures Detector::ExtractMagnified(const cv::Mat& gray, double magnify) const {
    cv::Mat larger;
    cv::resize(gray, larger, {}, magnify, magnify, cv::INTER_LINEAR);
    FrameFeatures frame = Extract(larger);
    // OpenCV's resize aligns pixel centres, not pixel edges.
    const auto back = [magnify](float v) { return static_cast<float>((v + 0.5) / magnify - 0.5); };
    // Brings positions and sizes back to the given image's pixels: at magnify 2, x = 1 becomes 1.5
    // / 2 - 0.5 = 0.25.
    for (cv::KeyPoint& k : frame.keypoints) {
        k.pt = {back(k.pt.x), back(k.pt.y)};
        k.size = static_cast<float>(k.size / magnify);
    }
    return frame;
}

std::optional<Detection> Detector::Verify(const TargetMatches& matches, cv::Size reference, cv::Size frameSize) const {
    const std::vector<cv::Point2f>& onPicture = matches.onPicture;
    const std::vector<cv::Point2f>& inFrame = matches.inFrame;
    if (static_cast<int>(onPicture.size()) < settings_.minInliers) return std::nullopt;

    std::vector<unsigned char> inlierMask;
    cv::Mat h = cv::findHomography(onPicture, inFrame, cv::USAC_DEFAULT, settings_.ransacPixels, inlierMask, 2000, 0.995);
    if (h.empty()) return std::nullopt;

    Detection detection;
    for (std::size_t i = 0; i < inlierMask.size(); ++i)
        if (inlierMask[i]) {
            detection.referencePoints.push_back(onPicture[i]);
            detection.framePoints.push_back(inFrame[i]);
        }
    const int inliers = static_cast<int>(detection.referencePoints.size());
    // The share guards against a few chance agreements among many matches: at a share of 0.25, 80
    // matches would need 20 inliers.
    if (inliers < settings_.minInliers || inliers < settings_.minInlierShare * static_cast<double>(onPicture.size()))
        return std::nullopt;

    std::vector<cv::Point2f> hull;
    cv::convexHull(detection.referencePoints, hull);
    // Inliers bunched in one spot fix the homography poorly elsewhere, so their hull must cover
    // enough of the picture; points on one line enclose no area and fail.
    if (cv::contourArea(hull) < settings_.minInlierSpread * reference.area()) return std::nullopt;

    // Least squares on the inliers only: steadier corners than the minimal-sample estimate.
    cv::Mat refined = cv::findHomography(detection.referencePoints, detection.framePoints, 0);
    // The robust estimate stays in use if the refit fails; the outline is then checked on the very
    // matrix that is returned.
    detection.homography = cv::Matx33d(refined.empty() ? h : refined);
    if (!IsPlausibleQuad(detection.homography, reference, frameSize, settings_.quad)) return std::nullopt;
    return detection;
}

}  // namespace orv::vision
