/*
 * Measures how a known target sits in a frame, giving up with an empty result at the first test
 * that fails. Matches are filtered by count, by agreement on one homography and by spread over the
 * picture, and the mapped quad must then be plausible. The surviving corners give the fill and,
 * through a pose solve, the tilt.
 */
#include "backends/vision/track/PartialMatch.h"

#include "backends/vision/track/PlanarPose.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace orv::vision {

std::optional<PartialMatch> FindPartialMatch(const Detector& detector, const cv::Mat& gray, TargetIndex& index, int target,
                                             cv::Size reference, double widthMetres, const CameraIntrinsics& intrinsics,
                                             const PartialMatchSettings& settings) {
    if (gray.empty()) return std::nullopt;
    const cv::Size frameSize = gray.size();
    cv::Mat enlarged;
    cv::resize(gray, enlarged, cv::Size(), settings.enlarge, settings.enlarge, cv::INTER_LINEAR);
    FrameFeatures frame = detector.Extract(enlarged);
    // Back to frame pixels, so that ransacPixels and the quad's limits are measured at the frame's
    // own scale.
    for (cv::KeyPoint& k : frame.keypoints) k.pt *= static_cast<float>(1.0 / settings.enlarge);
    const TargetMatches nearest = index.Nearest(frame, target, settings.maxDistance);
    const std::vector<cv::Point2f>& onPicture = nearest.onPicture;
    const std::vector<cv::Point2f>& inFrame = nearest.inFrame;
    if (static_cast<int>(onPicture.size()) < settings.minInliers) return std::nullopt;

    std::vector<unsigned char> mask;
    const cv::Mat h = cv::findHomography(onPicture, inFrame, cv::RANSAC, settings.ransacPixels, mask, 1000, 0.99);
    if (h.empty()) return std::nullopt;
    std::vector<cv::Point2f> agreeing;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) agreeing.push_back(onPicture[i]);
    if (static_cast<int>(agreeing.size()) < settings.minInliers) return std::nullopt;
    std::vector<cv::Point2f> hull;
    cv::convexHull(agreeing, hull);
    // Inliers bunched in one spot or along a line fix the homography poorly; on a 640 x 480
    // picture the default asks for a hull of 6144 square pixels.
    if (cv::contourArea(hull) < settings.minSpread * reference.area()) return std::nullopt;

    const cv::Matx33d homography(h);
    if (!IsPlausibleQuad(homography, reference, frameSize, settings.quad)) return std::nullopt;
    const std::array<cv::Point2f, 4> corners = MapCorners(homography, reference);
    PartialMatch match;
    match.inliers = static_cast<int>(agreeing.size());
    match.fill = cv::contourArea(std::vector<cv::Point2f>(corners.begin(), corners.end())) / frameSize.area();
    const CameraIntrinsics lens = intrinsics.IsValid() ? intrinsics : CameraIntrinsics::Guess(frameSize.width, frameSize.height);
    // A failed solve still returns the match, with its tilt left at 0.
    if (const std::optional<TargetPose> pose = SolvePlanarPose(corners, reference, widthMetres, lens)) {
        // The print's normal (its z axis) in the camera frame is the rotation's third column;
        // its z component is the cosine of the angle to the view axis.
        const auto& [x, y, z, w] = pose->rotation;
        // Holds for a unit quaternion: a 60 degree turn about x has x = 0.5, so normalZ is 0.5 and
        // the tilt 60.
        const double normalZ = 1.0 - 2.0 * (x * x + y * y);
        match.tiltDegrees = std::acos(std::clamp(std::abs(normalZ), 0.0, 1.0)) * 180.0 / CV_PI;
    }
    return match;
}

}  // namespace orv::vision
