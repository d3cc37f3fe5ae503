#pragma once
// Follows one found target from frame to frame: points on the picture whose positions in the
// frame are carried forward by pyramidal optical flow, with the homography re-estimated from
// them every frame. Cheap (a few milliseconds) compared with detection.

#include "backends/vision/track/Detector.h"
#include "backends/vision/track/PyramidalFlow.h"
#include "backends/vision/track/ReferencePicture.h"

#include <array>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

struct FlowSettings {
    cv::Size window{9, 9};
    int levels = 3;
    int maxPoints = 80;
    int minPoints = 10;          // fewer inliers than this: the track is lost
    double ransacPixels = 2.0;
};

// The optical-flow pyramid of one frame, built once and shared by every target's track.
FlowPyramid BuildFlowPyramid(const cv::Mat& gray, const FlowSettings& settings);

class FlowTrack {
public:
    explicit FlowTrack(const FlowSettings& settings = {}) : settings_(settings) {}

    // Starts from a detection (or a re-verification) in the frame `gray`: keeps a well spread
    // subset of its inliers and adds corners found inside the quad so thin detections still
    // give enough points.
    void Seed(const Detection& detection, const cv::Mat& gray, cv::Size reference);

    // Tops the points up with corners inside the current quad (positions on the picture come
    // from the current homography).
    void TopUp(const cv::Mat& gray, cv::Size reference);

    // Moves the points from `previous` to `current` (predicted by the last motion and the
    // measured shift of the picture, checked forward and backward) and re-estimates the
    // homography; when the flow fails but the shift is clear, the track moves by the shift and
    // Anchor decides. False (and the track emptied) when neither works.
    bool Step(const FlowPyramid& previous, const FlowPyramid& current, cv::Size reference, cv::Size frame,
              const QuadLimits& limits);

    // Confirms the track and removes drift: warps the reference picture into the frame with
    // the current homography (smeared along the last motion when the frame may be blurred)
    // and lets optical flow find where its points really are (from the picture, not from the
    // previous frame); points whose patches correlate with the picture's fit the corrected
    // homography, and only they go on. The warp reads the level of `reference` whose pixels
    // are about one frame pixel. False (track kept as it was) when too few points agree.
    bool Anchor(ReferencePicture& reference, const cv::Mat& gray, cv::Size frame, const QuadLimits& limits);

    // How far the picture's corners moved in the last step, on average (pixels): the length of
    // the motion blur streak when the shutter is open for the whole frame.
    double MotionPixels() const;
    cv::Point2f MotionVector() const;  // the same as a direction and length

    bool IsActive() const { return active_; }
    void Clear();
    const cv::Matx33d& Homography() const { return homography_; }
    int Points() const { return static_cast<int>(onPicture_.size()); }

private:
    void AddCorners(const cv::Mat& gray, cv::Size reference, int wanted);
    // Anchor's steps. The level of `reference` that suits the quad, warped into `box` of the
    // frame and levelled to the brightness and contrast of `seen` there; empty when that level
    // cannot be had.
    cv::Mat PictureInBox(ReferencePicture& reference, const std::array<cv::Point2f, 4>& quad, cv::Rect box,
                         const cv::Mat& seen) const;
    // The track's points that `print` and `seen` (both of the box whose corner is `corner`)
    // agree on, on the picture and in the frame.
    void AgreeingPoints(const cv::Mat& print, const cv::Mat& seen, const std::vector<cv::Point2f>& expected,
                        cv::Point2f corner, std::vector<cv::Point2f>& onPicture, std::vector<cv::Point2f>& inFrame) const;
    // A corrected homography is taken when its quad is plausible, its points span enough of the
    // picture, and it moves no corner much further than the points moved.
    bool IsSoundCorrection(const cv::Matx33d& anchored, const std::vector<cv::Point2f>& agreeing, cv::Size size,
                           cv::Size frame, const QuadLimits& limits) const;
    // The homography of point pairs by RANSAC, refined on its inliers, which become the
    // track's points; empty (points untouched) when too few agree or the quad is implausible.
    std::optional<cv::Matx33d> FitPoints(const std::vector<cv::Point2f>& onPicture,
                                         const std::vector<cv::Point2f>& inFrame, cv::Size reference, cv::Size frame,
                                         const QuadLimits& limits);

    FlowSettings settings_;
    bool active_ = false;
    cv::Matx33d homography_ = cv::Matx33d::eye();
    cv::Matx33d motion_ = cv::Matx33d::eye();  // last frame-to-frame motion, to predict the next
    std::vector<cv::Point2f> onPicture_, inFrame_;
    cv::Size reference_;  // the picture's size, for its corners
};

}  // namespace orv::vision
