#pragma once
// A camera that films a print held in front of it: renders a target picture along a hand path
// with the faults of a phone camera (exposure swings, dim light, glare, sensor noise, motion
// blur, a hand over the print, the print leaving the view). Deterministic for a given seed,
// path and picture, and it knows where the print's corners truly are in every frame.

#include "backends/vision/camera/HandPath.h"
#include "engine/ar/CameraSource.h"
#include "engine/ar/TrackingResult.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include <opencv2/core.hpp>

namespace orv::vision {

struct SyntheticCameraSettings {
    std::uint32_t seed = 1;
    cv::Size frameSize{640, 480};
    int frameCount = 0;                // 0: endless
    double printWidthMetres = 0.6;     // a wall poster
    double fps = 30.0;
    bool paceRealTime = false;         // Read waits for the next frame time, like a real device
    std::optional<HandPath> path;      // default: HandPath::Random(seed, ...)
    // False: the camera lets the full-size print go once its halved copies are made, and films a
    // view so close that it would need it (a hand-held view of a whole poster never does) from
    // the first halved copy, a little softer; nothing is loaded again. True: it stays.
    bool keepFullPrint = true;
    // Nonzero: the hand holds a cut-out of a procedural picture of this seed (a toy, a book, a
    // patterned sleeve) over the print instead of showing plain skin; the cut-out has the
    // hand's outline and its own texture, which moves with it.
    std::uint32_t occluderTexture = 0;
};

// The truth about the frame last read.
struct SyntheticTruth {
    std::array<ImagePoint, 4> corners{};  // the print's TL, TR, BR, BL in the frame
    double fill = 0.0;            // share of the frame the print covers (the part inside it)
    double visible = 0.0;         // share of the print inside the frame and not under the hand
    double viewAngle = 0.0;       // degrees between the view ray to the print's centre and its normal
    double covered = 0.0;         // share of the print under the hand
    double blurPixels = 0.0;      // length of the motion blur streak
    double skewPixels = 0.0;      // how far the rolling shutter moves the bottom row against the top
    HandPose pose;
};

// The share of a print of `printWidth` x `printHeight` metres that the hand of `pose` covers
// (its reach, `handCover`, and its side), measured on the print itself.
double HandCoverShare(const HandPose& pose, double printWidth, double printHeight);

class SyntheticCamera final : public CameraSource {
public:
    // `print` is the picture on the print (BGR or gray); an empty picture leaves the camera closed.
    SyntheticCamera(const cv::Mat& print, SyntheticCameraSettings settings);

    bool IsOpen() const override { return open_; }
    bool Read(CameraFrame& frame) override;
    std::string Describe() const override;

    const SyntheticTruth& Truth() const { return truth_; }
    // Renders frame `index` without moving the stream (the same pixels Read gives for it).
    bool Render(int index, CameraFrame& frame, SyntheticTruth& truth) const;

private:
    struct Placement {
        cv::Matx33d printToFrame;  // print pixels -> frame, for the flat print
        cv::Vec3d lift;            // frame (homogeneous) offset of one metre towards the camera
    };
    Placement Place(const HandPose& pose, int index) const;
    cv::Matx33d PrintToFrame(const HandPose& pose, int index) const { return Place(pose, index).printToFrame; }
    // Where a point of the print (level-0 pixels) is seen when the print curls by `curl`.
    cv::Point2d ProjectCurled(const Placement& placement, double curl, cv::Point2d onPrint) const;
    // Draws the curled print from `level` into `image` and marks it in `mask`.
    void WarpCurled(const Placement& placement, double curl, int level, cv::Mat& image, cv::Mat& mask) const;

    // The steps of Render, in order.
    // The print's outline in the frame (its corners and the share of the frame it fills, into
    // `truth`).
    std::vector<cv::Point2f> Outline(const Placement& placement, double curl, SyntheticTruth& truth) const;
    // Print metres (from its centre) -> frame.
    cv::Matx33d MetresToFrame(const Placement& placement) const;
    double ViewAngle(const cv::Matx33d& metresToFrame) const;
    // Draws the print over `image` and returns where it lies.
    cv::Mat DrawPrint(const Placement& placement, double curl, const std::vector<cv::Point2f>& quad, double quadArea,
                      cv::Mat& image) const;
    // Draws the hand over `image` and returns where it lies.
    cv::Mat DrawHand(const HandPose& pose, const cv::Matx33d& metresToFrame, cv::Mat& image) const;
    void AddGlare(const HandPose& pose, const cv::Matx33d& printToFrame, const cv::Mat& seen, double quadArea,
                  cv::Mat& light) const;
    // The print's mean motion (pixels) from the previous frame into frame `index`.
    cv::Point2d Motion(int index, const cv::Matx33d& printToFrame) const;
    // Returns the length of the streak in pixels.
    double AddMotionBlur(const HandPose& pose, cv::Point2d motion, cv::Mat& light) const;
    // Rows read later see the scene later: each row is moved by the motion over its read-out
    // delay from the middle row, and so are the true corners. Returns the top-to-bottom skew.
    double AddRollingShutter(const HandPose& pose, cv::Point2d motion, cv::Mat& light, SyntheticTruth& truth) const;
    void WriteWithNoise(int index, const HandPose& pose, cv::Mat& light, CameraFrame& frame) const;

    SyntheticCameraSettings settings_;
    HandPath path_;
    cv::Size printSize_;  // the full-size print's
    // The print, halved per level, to render without aliasing; level 0 may be empty (see
    // keepFullPrint).
    std::vector<cv::Mat> printLevels_;
    cv::Mat backdrop_;
    cv::Mat occluder_;  // the cut-out's picture (settings_.occluderTexture); empty: skin
    cv::Matx33d intrinsics_;
    bool open_ = false;
    int next_ = 0;
    std::chrono::steady_clock::time_point start_;
    SyntheticTruth truth_;
};

}  // namespace orv::vision
