#pragma once
// A camera that films a print held in front of it: renders a target picture along a hand path
// with the faults of a phone camera (exposure swings, dim light, glare, sensor noise, motion
// blur, a hand over the print, the print leaving the view). Deterministic for a given seed,
// path and picture, and it knows where the print's corners truly are in every frame.

#include "backends/vision/HandPath.h"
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
};

// The truth about the frame last read.
struct SyntheticTruth {
    std::array<ImagePoint, 4> corners{};  // the print's TL, TR, BR, BL in the frame
    double fill = 0.0;            // share of the frame the print covers (the part inside it)
    double visible = 0.0;         // share of the print inside the frame and not under the hand
    double viewAngle = 0.0;       // degrees between the view ray to the print's centre and its normal
    HandPose pose;
};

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
    cv::Matx33d PrintToFrame(const HandPose& pose, int index) const;

    SyntheticCameraSettings settings_;
    HandPath path_;
    std::vector<cv::Mat> printLevels_;  // the print, halved per level, to render without aliasing
    cv::Mat backdrop_;
    cv::Matx33d intrinsics_;
    bool open_ = false;
    int next_ = 0;
    std::chrono::steady_clock::time_point start_;
    SyntheticTruth truth_;
};

}  // namespace orv::vision
