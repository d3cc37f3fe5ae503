/*
 * Passes pictures between CameraFrame and OpenCV, sharing pixels where the layout allows and
 * converting otherwise. MatView, and GrayOf for a gray frame, point into the frame's own buffer,
 * while FrameOf gives the new frame its own copy. AcceptFrameSize is the size gate to pass before
 * tracking.
 */
#include "backends/vision/mat/FrameMat.h"

#include "engine/diag/Log.h"

#include <opencv2/imgproc.hpp>

namespace orv::vision {

bool AcceptFrameSize(const CameraFrame& frame, const char* tracker, cv::Size& lastSkipped) {
    if (IsTrackableFrameSize(frame.width, frame.height)) {
        // An accepted frame clears the memory, so the same small size is logged again if it
        // returns later.
        lastSkipped = {};
        return true;
    }
    const cv::Size size(frame.width, frame.height);
    if (size != lastSkipped)
        Log::Warning(tracker, ": frames of ", frame.width, "x", frame.height, " pixels are too small to track (",
                     kMinTrackedFrameSide, " a side at least); skipped");
    lastSkipped = size;
    return false;
}

cv::Mat MatView(const CameraFrame& frame) {
    const int type = frame.format == PixelFormat::Gray8 ? CV_8UC1 : CV_8UC3;
    // cv::Mat takes no const data, hence the cast; writing through the view would change the
    // caller's const frame.
    return cv::Mat(frame.height, frame.width, type, const_cast<std::uint8_t*>(frame.pixels.data()));
}

cv::Mat GrayOf(const CameraFrame& frame) {
    cv::Mat view = MatView(frame);
    if (frame.format == PixelFormat::Gray8) return view;
    cv::Mat gray;
    cv::cvtColor(view, gray, cv::COLOR_BGR2GRAY);
    return gray;
}

cv::Mat BgrOf(const cv::Mat& image) {
    cv::Mat bytes = image;
    // Maps the full 16-bit range onto 8 bits: 65535 / 257 = 255. An image that is 8-bit BGR
    // already is returned sharing the caller's pixels.
    if (bytes.depth() != CV_8U) image.convertTo(bytes, CV_8U, image.depth() == CV_16U ? 1.0 / 257.0 : 1.0);
    if (bytes.channels() == 1) cv::cvtColor(bytes, bytes, cv::COLOR_GRAY2BGR);
    if (bytes.channels() == 4) cv::cvtColor(bytes, bytes, cv::COLOR_BGRA2BGR);
    return bytes;
}

CameraFrame FrameOf(const cv::Mat& image) {
    // Only 8-bit gray stays gray; 16-bit gray comes out as BGR.
    cv::Mat bytes = image.channels() == 1 && image.depth() == CV_8U ? image : BgrOf(image);
    if (!bytes.isContinuous()) bytes = bytes.clone();

    CameraFrame frame;
    frame.width = bytes.cols;
    frame.height = bytes.rows;
    frame.format = bytes.channels() == 1 ? PixelFormat::Gray8 : PixelFormat::Bgr8;
    frame.pixels.assign(bytes.datastart, bytes.dataend);
    frame.intrinsics = CameraIntrinsics::Guess(frame.width, frame.height);
    return frame;
}

}  // namespace orv::vision
