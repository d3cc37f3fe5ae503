// The geometric pieces: quad plausibility, the planar pose, and the one-euro filter.

#include "backends/vision/track/OneEuroFilter.h"
#include "backends/vision/track/PlanarPose.h"
#include "backends/vision/track/QuadCheck.h"

#include <gtest/gtest.h>

#include <opencv2/calib3d.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace orv::vision {
namespace {

// Checks the tracker's geometry on inputs whose answers are known in advance. Hand-made
// homographies go to the quad check, corners projected from a chosen pose go to the pose solver,
// and synthetic signals go to the one-euro filter. The pose tests share a 400 by 300 reference, a
// guessed 640 by 480 camera and one corner order for projecting and solving. Random noise comes
// from fixed seeds.
const cv::Size kReference(400, 300);
const cv::Size kFrame(640, 480);

TEST(QuadCheckTest, AcceptsPrintsAndRejectsImpossibleQuads) {
    // Each matrix maps reference pixels to frame pixels. The half-size print runs from (100, 80)
    // to (300, 230), the speck is 8 by 6 pixels and the squashed one 480 by 15. For the corner
    // behind the camera, the divisor at x = 400 is 1 - 1.6 = -0.6. In the bow-tie only the bottom
    // right corner goes negative: 1 - 0.96 - 0.9 = -0.86.
    const struct {
        const char* what;
        cv::Matx33d homography;
        bool plausible;
    } cases[] = {
        {"the print at half size", {0.5, 0, 100, 0, 0.5, 80, 0, 0, 1}, true},
        {"turned and tilted", {0.4, -0.2, 200, 0.25, 0.35, 60, 0.0004, 0.0002, 1}, true},
        {"mirrored", {-0.5, 0, 400, 0, 0.5, 80, 0, 0, 1}, false},
        {"collapsed to a line", {0.5, 0.5, 100, 0.5, 0.5, 80, 0, 0, 1}, false},
        {"a speck", {0.02, 0, 100, 0, 0.02, 80, 0, 0, 1}, false},
        {"squashed flat", {1.2, 0, 0, 0, 0.05, 200, 0, 0, 1}, false},
        {"corner behind the camera", {0.5, 0, 100, 0, 0.5, 80, -0.004, 0, 1}, false},
        {"bow-tie", {0.5, 0, 100, 0, 0.5, 80, -0.0024, -0.0030, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlausibleQuad(c.homography, kReference, kFrame, {}), c.plausible) << c.what;
}

cv::Matx33d CameraMatrix(const CameraIntrinsics& k) { return {k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1}; }

// The corners of a print `width` metres wide with the reference's aspect, TL, TR, BR, BL.
std::vector<cv::Point3d> PrintCorners(double width) {
    // A width of 0.5 gives 0.5 * 300 / 400 = 0.375 metres.
    const double height = width * kReference.height / kReference.width;
    // The origin is the print's centre and y points down, as in the image, so the translation of a
    // pose is where the centre lies.
    return {{-width / 2, -height / 2, 0}, {width / 2, -height / 2, 0}, {width / 2, height / 2, 0},
            {-width / 2, height / 2, 0}};
}

TEST(PlanarPoseTest, RecoversThePoseThatProjectedTheCorners) {
    const CameraIntrinsics k = CameraIntrinsics::Guess(640, 480);
    const cv::Matx33d camera = CameraMatrix(k);
    const double width = 0.5;
    const std::vector<cv::Point3d> onPrint = PrintCorners(width);
    const cv::Vec3d rvec(0.3, -0.5, 0.2), tvec(0.05, -0.03, 0.9);
    std::vector<cv::Point2d> projected;
    cv::projectPoints(onPrint, rvec, tvec, camera, cv::noArray(), projected);
    std::array<cv::Point2f, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) corners[i] = projected[i];

    const std::optional<TargetPose> pose = SolvePlanarPose(corners, kReference, width, k);
    ASSERT_TRUE(pose);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pose->translation[static_cast<std::size_t>(i)], tvec[i], 1e-3);
    // Turns the rotation vector into a quaternion in x, y, z, w order. Its length is about 0.616
    // radians, so w = cos(0.308), about 0.953, and x is about 0.148. The comparison is by
    // component, so the solver has to return this sign and not the negated quaternion, which means
    // the same rotation.
    const double angle = cv::norm(rvec);
    const cv::Vec3d axis = rvec / angle;
    const std::array<double, 4> expected{axis[0] * std::sin(angle / 2), axis[1] * std::sin(angle / 2),
                                         axis[2] * std::sin(angle / 2), std::cos(angle / 2)};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(pose->rotation[i], expected[i], 1e-3);

    // Default intrinsics or a print of no width must give no pose at all.
    EXPECT_FALSE(SolvePlanarPose(corners, kReference, width, CameraIntrinsics{}));
    EXPECT_FALSE(SolvePlanarPose(corners, kReference, 0.0, k));
}

// Corners a little off a rigid view (noise, a lens other than the one guessed): the pose is the
// one that draws the print nearest to them, so the content sits where the print was seen. Seen
// square-on from close by, where a pose from the corners' perspective alone is least certain.
TEST(PlanarPoseTest, DrawsThePrintNearestToCornersOffARigidView) {
    const CameraIntrinsics k = CameraIntrinsics::Guess(640, 480);
    const cv::Matx33d camera = CameraMatrix(k);
    const double width = 0.594;
    const std::vector<cv::Point3d> onPrint = PrintCorners(width);
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> noise(-1.5, 1.5), tilt(-0.05, 0.05), roll(-0.3, 0.3);
    double worst = 0.0;
    for (int trial = 0; trial < 40; ++trial) {
        // The two tilts stay within 0.05, about 3 degrees, while the turn in the picture plane may
        // reach 0.3, about 17 degrees.
        const cv::Vec3d rvec(tilt(rng), tilt(rng), roll(rng)), tvec(0.02, -0.01, 0.6);
        std::vector<cv::Point2d> projected;
        cv::projectPoints(onPrint, rvec, tvec, camera, cv::noArray(), projected);
        std::array<cv::Point2f, 4> corners;
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = cv::Point2f(float(projected[i].x + noise(rng)), float(projected[i].y + noise(rng)));

        const std::optional<TargetPose> pose = SolvePlanarPose(corners, kReference, width, k);
        ASSERT_TRUE(pose);
        const auto& q = pose->rotation;
        // Converts the quaternion back to a rotation vector for projectPoints. The clamp keeps
        // acos in its domain when rounding pushes w just past 1.
        const double angle = 2 * std::acos(std::clamp(q[3], -1.0, 1.0));
        // This is the sine of half the angle. The floor avoids dividing by zero when there is no
        // rotation: with w = 1 the angle is 0 and the vector comes out as zero.
        const double s = std::sqrt(std::max(1e-12, 1 - q[3] * q[3]));
        const cv::Vec3d solved(q[0] / s * angle, q[1] / s * angle, q[2] / s * angle);
        std::vector<cv::Point2d> drawn;
        cv::projectPoints(onPrint, solved, cv::Vec3d(pose->translation[0], pose->translation[1], pose->translation[2]),
                          camera, cv::noArray(), drawn);
        // Measures against the noisy corners the solver was given, not the clean projection. Noise
        // of 1.5 pixels on each axis can shift a corner by about 2.1, so the limit of 2 applies to
        // the fit, not to the noise.
        for (std::size_t i = 0; i < 4; ++i)
            worst = std::max(worst, std::hypot(drawn[i].x - corners[i].x, drawn[i].y - corners[i].y));
    }
    EXPECT_LE(worst, 2.0) << "the pose draws the print off the corners it was solved from";
}

TEST(OneEuroFilterTest, SteadiesAHoldAndFollowsAMove) {
    OneEuroFilter filter({1.0, 0.2, 3.0});
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0.0, 0.5);
    const double dt = 1.0 / 30.0;
    double rawSpread = 0.0, filteredSpread = 0.0, last = 0.0;
    for (int i = 0; i < 120; ++i) {
        const double raw = 100.0 + noise(rng);
        const double out = filter.Filter(raw, dt);
        // Leaves out the first 31 samples while the filter settles; the remaining 89 enter both
        // sums.
        if (i > 30) {
            rawSpread += (raw - 100.0) * (raw - 100.0);
            filteredSpread += (out - 100.0) * (out - 100.0);
        }
        last = out;
    }
    // The sums are of squares, so half the power is about 0.71 of the amplitude.
    EXPECT_LT(filteredSpread, rawSpread * 0.5) << "noise power on a hold is at least halved";

    // A steady move of 300 px/s: the output keeps up within a few pixels.
    double value = last;
    for (int i = 0; i < 30; ++i) {
        value += 10.0;
        last = filter.Filter(value, dt);
    }
    // The input moves 10 pixels a frame, so the output may trail by less than half a frame.
    EXPECT_NEAR(last, value, 4.0);
    // With no time elapsed the filter must return its previous output exactly, even though the
    // input is 50 pixels away.
    EXPECT_EQ(filter.Filter(value + 50.0, 0.0), last) << "a repeated timestamp changes nothing";
}

TEST(OneEuroFilterTest, AFastMoveThatStopsAndTurnsBackLagsNoMoreThanTheBound) {
    // 40 px a frame out, a frame at rest, 40 px a frame back: unbounded, the output stalls where
    // the speed estimate passes zero.
    const double dt = 1.0 / 30.0;
    // Runs 0 to 400 and back to 0. The value 400 is pushed by both loops, which makes the one
    // frame at rest.
    std::vector<double> path;
    for (int i = 0; i <= 10; ++i) path.push_back(40.0 * i);
    for (int i = 0; i <= 10; ++i) path.push_back(400.0 - 40.0 * i);
    // A bound of 0 switches the limit off. That run has to lag by more than 10 pixels, or the path
    // would not show that the bound of 3 does anything.
    for (const double bound : {0.0, 3.0}) {
        OneEuroFilter filter({1.0, 0.5, 3.0, bound});
        double worst = 0.0;
        for (double x : path) worst = std::max(worst, std::abs(filter.Filter(x, dt) - x));
        if (bound > 0.0)
            EXPECT_LE(worst, bound + 1e-9);
        else
            EXPECT_GT(worst, 10.0) << "the case shows the stall";
    }
}

}  // namespace
}  // namespace orv::vision
