#include "backends/vision/track/PlanarPose.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

namespace orv::vision {
namespace {

std::array<double, 4> Quaternion(const cv::Matx33d& r) {
    // Shepperd's method: branch on the largest diagonal term for accuracy.
    const double trace = r(0, 0) + r(1, 1) + r(2, 2);
    double x, y, z, w;
    if (trace > 0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        w = 0.25 * s;
        x = (r(2, 1) - r(1, 2)) / s;
        y = (r(0, 2) - r(2, 0)) / s;
        z = (r(1, 0) - r(0, 1)) / s;
    } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + r(0, 0) - r(1, 1) - r(2, 2));
        w = (r(2, 1) - r(1, 2)) / s;
        x = 0.25 * s;
        y = (r(0, 1) + r(1, 0)) / s;
        z = (r(0, 2) + r(2, 0)) / s;
    } else if (r(1, 1) > r(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + r(1, 1) - r(0, 0) - r(2, 2));
        w = (r(0, 2) - r(2, 0)) / s;
        x = (r(0, 1) + r(1, 0)) / s;
        y = 0.25 * s;
        z = (r(1, 2) + r(2, 1)) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + r(2, 2) - r(0, 0) - r(1, 1));
        w = (r(1, 0) - r(0, 1)) / s;
        x = (r(0, 2) + r(2, 0)) / s;
        y = (r(1, 2) + r(2, 1)) / s;
        z = 0.25 * s;
    }
    return {x, y, z, w};
}

}  // namespace

std::optional<TargetPose> SolvePlanarPose(const std::array<cv::Point2f, 4>& corners, cv::Size reference,
                                          double widthMetres, const CameraIntrinsics& intrinsics) {
    if (!intrinsics.IsValid() || reference.width <= 0 || reference.height <= 0 || widthMetres <= 0.0)
        return std::nullopt;
    const double halfW = 0.5 * widthMetres;
    const double halfH = halfW * reference.height / reference.width;
    const std::vector<cv::Point3d> onPrint{{-halfW, -halfH, 0}, {halfW, -halfH, 0}, {halfW, halfH, 0}, {-halfW, halfH, 0}};
    const std::vector<cv::Point2d> inFrame(corners.begin(), corners.end());
    const cv::Matx33d k(intrinsics.fx, 0, intrinsics.cx, 0, intrinsics.fy, intrinsics.cy, 0, 0, 1);
    cv::Vec3d rvec, tvec;
    if (!cv::solvePnP(onPrint, inFrame, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) return std::nullopt;
    // IPPE reads the pose off the corners' homography at the print's centre: for corners a little
    // off a rigid view (tracking noise, a lens other than the guessed one) it can draw a corner
    // several pixels from where it was seen, and near square-on that error swings from frame to
    // frame. Refined, the pose draws the print as near the corners as any rigid view can.
    cv::solvePnPRefineLM(onPrint, inFrame, k, cv::noArray(), rvec, tvec);
    cv::Matx33d rotation;
    cv::Rodrigues(rvec, rotation);
    TargetPose pose;
    pose.rotation = Quaternion(rotation);
    pose.translation = {tvec[0], tvec[1], tvec[2]};
    return pose;
}

}  // namespace orv::vision
