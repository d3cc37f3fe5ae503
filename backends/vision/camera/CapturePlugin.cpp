// The capture module: OpenCV's video capture behind CapturePluginApi.

#include "backends/vision/camera/CapturePlugin.h"

#include <cstdio>
#include <memory>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace orv::vision {
namespace {

// One open stream, passed through the interface as a void pointer. The matrices live here rather
// than in Read because the pixel pointer Read hands out must outlast the call.
struct Capture {
    cv::VideoCapture video;
    cv::Mat picture;
    cv::Mat bgr;
};

void Say(char* error, int size, const char* what, const char* detail = "") {
    // snprintf cuts a message that is too long and still terminates it; a null or zero-sized
    // buffer drops the message.
    if (error && size > 0) std::snprintf(error, static_cast<std::size_t>(size), "%s%s", what, detail);
}

void* Opened(std::unique_ptr<Capture> capture, char* error, int size) {
    // Ownership passes to the caller, who must hand the pointer to Close. On failure the
    // unique_ptr frees the capture instead.
    if (capture->video.isOpened()) return capture.release();
    Say(error, size, "the capture did not open");
    return nullptr;
}

void* OpenDevice(int index, int width, int height, char* error, int size) {
    auto capture = std::make_unique<Capture>();
    try {
        // A negative index skips the open, and Opened then reports the failure.
        if (index >= 0 && capture->video.open(index, cv::CAP_ANY)) {
            // The size is only a request that a device may not honour, so Read reports the size of
            // each picture it delivers.
            capture->video.set(cv::CAP_PROP_FRAME_WIDTH, width);
            capture->video.set(cv::CAP_PROP_FRAME_HEIGHT, height);
        }
    } catch (const cv::Exception& e) {
        Say(error, size, "", e.what());
        return nullptr;
    }
    return Opened(std::move(capture), error, size);
}

void* OpenFile(const char* path, char* error, int size) {
    auto capture = std::make_unique<Capture>();
    try {
        capture->video.open(path, cv::CAP_ANY);
    } catch (const cv::Exception& e) {
        Say(error, size, "", e.what());
        return nullptr;
    }
    return Opened(std::move(capture), error, size);
}

double FramesPerSecond(void* capture) { return static_cast<Capture*>(capture)->video.get(cv::CAP_PROP_FPS); }

int Read(void* handle, const unsigned char** bgr, int* width, int* height, std::size_t* rowBytes, char* error,
         int size) {
    auto& capture = *static_cast<Capture*>(handle);
    try {
        // A read that fails without throwing counts as the end of the stream, not as an error.
        if (!capture.video.read(capture.picture) || capture.picture.empty()) return 0;
        if (capture.picture.type() == CV_8UC3) {
            // Shares the pixels without a copy; they hold until the next read into picture.
            capture.bgr = capture.picture;
        } else if (capture.picture.type() == CV_8UC1) {
            cv::cvtColor(capture.picture, capture.bgr, cv::COLOR_GRAY2BGR);
        } else if (capture.picture.type() == CV_8UC4) {
            cv::cvtColor(capture.picture, capture.bgr, cv::COLOR_BGRA2BGR);
        } else {
            Say(error, size, "the capture gives pictures of an unsupported pixel type");
            return -1;
        }
    } catch (const cv::Exception& e) {
        Say(error, size, "", e.what());
        return -1;
    }
    *bgr = capture.bgr.data;
    *width = capture.bgr.cols;
    *height = capture.bgr.rows;
    *rowBytes = capture.bgr.step;
    return 1;
}

void Close(void* capture) { delete static_cast<Capture*>(capture); }

// Filled by position, so the entries must keep the order of the fields in CapturePluginApi.
const CapturePluginApi kApi{OpenDevice, OpenFile, FramesPerSecond, Read, Close};

}  // namespace
}  // namespace orv::vision

// C linkage keeps the name unmangled, so that dlsym finds it under the text in
// kCapturePluginEntry; the two must change together. Default visibility exports it even from a
// build that hides symbols.
extern "C" __attribute__((visibility("default"))) const orv::vision::CapturePluginApi* orv_capture_plugin() {
    return &orv::vision::kApi;
}
