/*
 * Opens a capture device or a video file through OpenCV and hands out its pictures one by one as
 * numbered, timed frames. Both factories return an object even when opening fails, so a caller has
 * to ask IsOpen before relying on it. Frame times are worked out from a running count and the
 * frame rate, not read from a clock.
 */
#include "backends/vision/CaptureCamera.h"

#include "backends/vision/FrameMat.h"
#include "engine/core/Log.h"

#include <opencv2/videoio.hpp>

namespace orv::vision {

CaptureCamera::CaptureCamera(std::string name)
    : name_(std::move(name)), capture_(std::make_unique<cv::VideoCapture>()) {}

// Defined here because the unique_ptr must see the whole cv::VideoCapture to delete it, and the
// header only declares its name.
CaptureCamera::~CaptureCamera() = default;

std::unique_ptr<CaptureCamera> CaptureCamera::Device(int index, int width, int height) {
    std::unique_ptr<CaptureCamera> camera(new CaptureCamera("device:" + std::to_string(index)));
    try {
        if (index < 0 || !camera->capture_->open(index, cv::CAP_ANY)) {
            Log::Error("camera: cannot open ", camera->name_);
            return camera;
        }
        // Size requests go to an opened device, which may settle on another size.
        camera->capture_->set(cv::CAP_PROP_FRAME_WIDTH, width);
        camera->capture_->set(cv::CAP_PROP_FRAME_HEIGHT, height);
    } catch (const cv::Exception& e) {
        Log::Error("camera: cannot open ", camera->name_, ": ", e.what());
        // An exception can come after a successful open; releasing makes IsOpen report false.
        camera->capture_->release();
    }
    return camera;
}

std::unique_ptr<CaptureCamera> CaptureCamera::VideoFile(const std::string& path) {
    std::unique_ptr<CaptureCamera> camera(new CaptureCamera(path));
    try {
        if (!camera->capture_->open(path, cv::CAP_ANY)) {
            Log::Error("camera: cannot open video ", path);
            return camera;
        }
        const double fps = camera->capture_->get(cv::CAP_PROP_FPS);
        // A file that reports no rate keeps the default of 30.
        if (fps > 0.0) camera->fps_ = fps;
    } catch (const cv::Exception& e) {
        Log::Error("camera: cannot open video ", path, ": ", e.what());
        camera->capture_->release();
    }
    return camera;
}

bool CaptureCamera::IsOpen() const { return capture_->isOpened(); }

bool CaptureCamera::Read(CameraFrame& frame) {
    if (!IsOpen()) {
        Log::Error("camera: read from ", name_, ", which is not open");
        return false;
    }
    cv::Mat image;
    try {
        // The end of a video also lands here, so it is not logged.
        if (!capture_->read(image) || image.empty()) return false;
    } catch (const cv::Exception& e) {
        Log::Error("camera: reading ", name_, " failed: ", e.what());
        return false;
    }
    frame = FrameOf(image);
    frame.index = next_;
    // At 30 frames a second, index 45 gives 1.5 s. Failed reads do not advance the count, so
    // indices have no gaps.
    frame.timeSeconds = static_cast<double>(next_) / fps_;
    ++next_;
    return true;
}

}  // namespace orv::vision
