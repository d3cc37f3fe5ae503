/*
 * Reads frames from a device or a video through a table of functions fetched from a shared module
 * at run time. Device and VideoFile get the table from Plugin, then open a capture; on failure
 * they still return a camera, with capture_ null so that IsOpen is false. Read pulls one picture
 * per call and stamps it with its index and time. The destructor closes the capture through the
 * same table.
 */
#include "backends/vision/camera/CaptureCamera.h"

#include <dlfcn.h>

#include <opencv2/core.hpp>

#include "backends/vision/camera/CapturePlugin.h"
#include "backends/vision/mat/FrameMat.h"
#include "engine/diag/Log.h"

namespace orv::vision {
namespace {

constexpr int kErrorSize = 512;

// The capture module, loaded once; null (and `why` set) when it cannot be.
const CapturePluginApi* Plugin(std::string& why) {
    // Declared before api because the initialiser below writes to it. That initialiser runs once,
    // so a failed load is remembered and later opens report the same reason without trying again.
    static std::string failure;
    static const CapturePluginApi* const api = [] () -> const CapturePluginApi* {
        // RTLD_NOW makes an unresolved function fail here rather than at its first call;
        // RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
        void* module = dlopen(ORVANTA_CAPTURE_MODULE, RTLD_NOW | RTLD_LOCAL);  // kept loaded until exit
        if (!module) {
            const char* error = dlerror();
            failure = std::string("the capture module did not load: ") + (error ? error : ORVANTA_CAPTURE_MODULE);
            return nullptr;
        }
        const auto entry = reinterpret_cast<CapturePluginEntry>(dlsym(module, kCapturePluginEntry));
        if (!entry) {
            failure = std::string("the capture module ") + ORVANTA_CAPTURE_MODULE + " has no " + kCapturePluginEntry;
            return nullptr;
        }
        return entry();
    }();
    why = failure;
    return api;
}

}  // namespace

CaptureCamera::CaptureCamera(std::string name) : name_(std::move(name)) {}

CaptureCamera::~CaptureCamera() {
    // capture_ is set only through a loaded table, so api_ is not null here.
    if (capture_) api_->close(capture_);
}

std::unique_ptr<CaptureCamera> CaptureCamera::Device(int index, int width, int height) {
    // The constructor is private, which make_unique cannot reach.
    std::unique_ptr<CaptureCamera> camera(new CaptureCamera("device:" + std::to_string(index)));
    std::string why;
    camera->api_ = Plugin(why);
    char error[kErrorSize] = "";
    if (camera->api_) camera->capture_ = camera->api_->openDevice(index, width, height, error, kErrorSize);
    if (!camera->capture_) Log::Error("camera: cannot open ", camera->name_, ": ", camera->api_ ? error : why.c_str());
    return camera;
}

std::unique_ptr<CaptureCamera> CaptureCamera::VideoFile(const std::string& path) {
    std::unique_ptr<CaptureCamera> camera(new CaptureCamera(path));
    std::string why;
    camera->api_ = Plugin(why);
    char error[kErrorSize] = "";
    if (camera->api_) camera->capture_ = camera->api_->openFile(path.c_str(), error, kErrorSize);
    if (!camera->capture_) {
        Log::Error("camera: cannot open video ", path, ": ", camera->api_ ? error : why.c_str());
        return camera;
    }
    // Read divides by fps_, so an unknown rate of 0 must not replace the default of 30.
    if (const double fps = camera->api_->framesPerSecond(camera->capture_); fps > 0.0) camera->fps_ = fps;
    return camera;
}

bool CaptureCamera::Read(CameraFrame& frame) {
    if (!IsOpen()) {
        Log::Error("camera: read from ", name_, ", which is not open");
        return false;
    }
    const unsigned char* bgr = nullptr;
    int width = 0, height = 0;
    std::size_t rowBytes = 0;
    char error[kErrorSize] = "";
    const int result = api_->read(capture_, &bgr, &width, &height, &rowBytes, error, kErrorSize);
    if (result < 0) Log::Error("camera: reading ", name_, " failed: ", error);
    // The end of the stream (0) returns false quietly; only a negative result is logged.
    if (result <= 0) return false;
    // The Mat wraps the module's pixels without copying them, and they last only until the next
    // read. rowBytes is passed on because rows may be padded.
    frame = FrameOf(cv::Mat(height, width, CV_8UC3, const_cast<unsigned char*>(bgr), rowBytes));
    frame.index = next_;
    // Time comes from the count of pictures, not from a clock: at 25 frames per second, index 50
    // is at 2.0 seconds.
    frame.timeSeconds = static_cast<double>(next_) / fps_;
    ++next_;
    return true;
}

}  // namespace orv::vision
