#pragma once
// Conversions between the engine's CameraFrame and OpenCV images.

#include "engine/ar/CameraFrame.h"

#include <opencv2/core.hpp>

namespace orv::vision {

// Frames narrower or lower than this are skipped by the trackers: they hold too little to track,
// and the detector's pyramid and the frame measure would shrink them to nothing.
inline constexpr int kMinTrackedFrameSide = 32;

// Whether a frame of this size can be tracked (each side at least kMinTrackedFrameSide).
constexpr bool IsTrackableFrameSize(int width, int height) {
    return width >= kMinTrackedFrameSide && height >= kMinTrackedFrameSide;
}

// True when `frame` is large enough to track; otherwise logs, once for each size in a row (the
// size is kept in `lastSkipped`), that `tracker`'s frames of that size are skipped.
bool AcceptFrameSize(const CameraFrame& frame, const char* tracker, cv::Size& lastSkipped);

// A view of the frame's bytes (no copy); valid while the frame lives and is not resized.
// The frame must be well-formed.
cv::Mat MatView(const CameraFrame& frame);

// The frame as an 8-bit single-channel image (a view when it already is one).
cv::Mat GrayOf(const CameraFrame& frame);

// Any 8-bit or 16-bit image with 1, 3 or 4 channels as 8-bit BGR.
cv::Mat BgrOf(const cv::Mat& image);

// Copies an 8-bit gray or BGR image into a frame; other types are converted first.
CameraFrame FrameOf(const cv::Mat& image);

}  // namespace orv::vision
