#pragma once
// A capture device (V4L2 on Linux) or a video file, read through OpenCV's capture in the
// capture module (CapturePlugin.h), which is loaded on the first open. When the module cannot
// be loaded, the camera is not open and the log says why.

#include "engine/ar/CameraSource.h"

#include <memory>
#include <string>

namespace orv::vision {

struct CapturePluginApi;

class CaptureCamera final : public CameraSource {
public:
    static std::unique_ptr<CaptureCamera> Device(int index, int width = 640, int height = 480);
    static std::unique_ptr<CaptureCamera> VideoFile(const std::string& path);
    ~CaptureCamera() override;

    bool IsOpen() const override { return capture_ != nullptr; }
    bool Read(CameraFrame& frame) override;
    std::string Describe() const override { return name_; }

private:
    explicit CaptureCamera(std::string name);

    std::string name_;
    const CapturePluginApi* api_ = nullptr;
    void* capture_ = nullptr;  // the module's capture; null when not open
    double fps_ = 30.0;
    std::int64_t next_ = 0;
};

}  // namespace orv::vision
