#pragma once
// A capture device (V4L2 on Linux) or a video file, read through OpenCV's capture.

#include "engine/ar/CameraSource.h"

#include <memory>
#include <string>

namespace cv {
class VideoCapture;
}

namespace orv::vision {

class CaptureCamera final : public CameraSource {
public:
    static std::unique_ptr<CaptureCamera> Device(int index, int width = 640, int height = 480);
    static std::unique_ptr<CaptureCamera> VideoFile(const std::string& path);
    ~CaptureCamera() override;

    bool IsOpen() const override;
    bool Read(CameraFrame& frame) override;
    std::string Describe() const override { return name_; }

private:
    explicit CaptureCamera(std::string name);

    std::string name_;
    std::unique_ptr<cv::VideoCapture> capture_;
    double fps_ = 30.0;
    std::int64_t next_ = 0;
};

}  // namespace orv::vision
