#pragma once
// A camera as an app on a device sees it: the frames report a focal length other than the
// lens's (the app can only guess a phone's or a webcam's), and a tracker too slow for every
// frame takes only each `trackEvery`-th one (as in a browser), the others never seen.

#include "engine/ar/CameraSource.h"

#include <memory>

namespace orv::vision {

struct Viewing {
    double lensScale = 1.0;  // the reported focal length over the true one
    int trackEvery = 1;
};

class ViewedCamera final : public CameraSource {
public:
    ViewedCamera(std::unique_ptr<CameraSource> camera, const Viewing& viewing)
        : camera_(std::move(camera)), viewing_(viewing) {}

    bool IsOpen() const override { return camera_->IsOpen(); }
    bool Read(CameraFrame& frame) override {
        for (int i = 0; i < viewing_.trackEvery; ++i)
            if (!camera_->Read(frame)) return false;
        frame.intrinsics.fx *= viewing_.lensScale;
        frame.intrinsics.fy *= viewing_.lensScale;
        return true;
    }
    std::string Describe() const override { return camera_->Describe(); }

private:
    std::unique_ptr<CameraSource> camera_;
    Viewing viewing_;
};

}  // namespace orv::vision
