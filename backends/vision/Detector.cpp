/*
 * Locates a prepared picture in a single frame, with no memory of earlier frames. Extract turns
 * the frame into features once, and Find can then be run on them for each target model. Find
 * narrows the matches step by step and gives up with an empty result at the first test that fails,
 * so a returned detection has passed them all.
 */
#include "backends/vision/Detector.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

// Views of the same spot at other scales sit within this distance on the picture; the ratio
// test compares against the best match farther away than this.
constexpr float kSameSpotPixels = 12.0f;

}  // namespace

Detector::Detector(const DetectorSettings& settings)
    : settings_(settings), features_(MakeFeatures(settings.features, settings.maxFeatures, settings.pyramidLevels)) {}

FrameFeatures Detector::Extract(const cv::Mat& gray) const {
    FrameFeatures frame;
    features_->detectAndCompute(gray, cv::noArray(), frame.keypoints, frame.descriptors);
    return frame;
}

std::optional<Detection> Detector::Find(const FrameFeatures& frame, const TargetModel& model,
                                        cv::Size frameSize) const {
    // Descriptors of another type or width cannot be compared with the model's.
    if (frame.descriptors.empty() || model.descriptors.empty() ||
        frame.descriptors.type() != model.descriptors.type() || frame.descriptors.cols != model.descriptors.cols)
        return std::nullopt;

    if (!model.index) return std::nullopt;
    std::vector<std::vector<cv::DMatch>> candidates;
    // Four neighbours are fetched, since the nearest few may all be one spot seen at several
    // scales.
    model.index->knnMatch(frame.descriptors, candidates, 4);

    std::vector<cv::Point2f> onPicture, inFrame;
    for (const std::vector<cv::DMatch>& c : candidates) {
        if (c.empty()) continue;
        const cv::Point2f best = model.points[static_cast<std::size_t>(c[0].trainIdx)];
        const cv::DMatch* other = nullptr;
        for (std::size_t i = 1; i < c.size() && !other; ++i) {
            const cv::Point2f d = model.points[static_cast<std::size_t>(c[i].trainIdx)] - best;
            if (d.dot(d) > kSameSpotPixels * kSameSpotPixels) other = &c[i];
        }
        // With ratio 0.8 and a rival at distance 40, a best distance of 31 passes and 32 is
        // dropped. A match without a rival elsewhere on the picture is kept.
        if (other && c[0].distance >= settings_.ratio * other->distance) continue;
        onPicture.push_back(best);
        inFrame.push_back(frame.keypoints[static_cast<std::size_t>(c[0].queryIdx)].pt);
    }
    // Fewer matches than this could never yield enough inliers.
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
    // By default 40 matches need 16 inliers, where the minimum count decides, and 100 matches need
    // 25, where the share decides.
    if (inliers < settings_.minInliers || inliers < settings_.minInlierShare * static_cast<double>(onPicture.size()))
        return std::nullopt;

    std::vector<cv::Point2f> hull;
    cv::convexHull(detection.referencePoints, hull);
    // Inliers crowded into one small area fix the homography poorly elsewhere. For a 400 x 300
    // picture the hull must cover 7200 square pixels by default.
    if (cv::contourArea(hull) < settings_.minInlierSpread * model.size.area()) return std::nullopt;

    // Least squares on the inliers only: steadier corners than the minimal-sample estimate.
    cv::Mat refined = cv::findHomography(detection.referencePoints, detection.framePoints, 0);
    detection.homography = cv::Matx33d(refined.empty() ? h : refined);
    // The quad is checked on the final homography, as refining may have moved its corners.
    if (!IsPlausibleQuad(detection.homography, model.size, frameSize, settings_.quad)) return std::nullopt;
    return detection;
}

}  // namespace orv::vision
