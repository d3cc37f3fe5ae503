#pragma once
// The device's camera through getUserMedia (the back camera where there is one), and the
// synthetic camera filming `print` when the user or the browser does not allow it. The
// request is made on the page's main thread at its first PumpBrowserCamera(); frames are taken
// there from the playing video (at most 640 pixels wide), one each time the tracker has taken
// the last, copied out in the background where the browser can (the main thread never waits
// for the GPU), and Read hands them to the tracking thread as BGR.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <opencv2/core.hpp>

#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/CameraSource.h"

namespace orv {

enum class BrowserCameraAnswer { Pending, Allowed, Refused, Missing };

class BrowserCamera final : public CameraSource {
public:
    static constexpr int kMaxWidth = 640;

    // One at a time: the page has one camera video.
    BrowserCamera(const cv::Mat& print, const vision::SyntheticCameraSettings& synthetic);
    ~BrowserCamera() override;

    bool IsOpen() const override { return true; }
    // Waits for the next picture. While no answer or no picture has come for a second it gives
    // a black frame, so the tracking thread can be stopped.
    bool Read(CameraFrame& frame) override;
    std::string Describe() const override;

    // Main thread, once a frame: asks for the camera the first time, then hands over a new
    // picture when the tracking thread waits for one.
    void Pump();
    // The browser's answer to the request (main thread).
    void Answer(BrowserCameraAnswer answer);
    BrowserCameraAnswer answer() const;

private:
    enum class State { Unasked, Asked, Allowed, Refused, Missing };

    vision::SyntheticCamera synthetic_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    State state_ = State::Unasked;  // guarded by mutex_
    bool waiting_ = false;          // the tracking thread waits for a picture; guarded by mutex_
    bool fresh_ = false;            // rgba_ holds a picture not yet read; guarded by mutex_
    std::vector<std::uint8_t> rgba_;  // guarded by mutex_
    int width_ = 0, height_ = 0;      // guarded by mutex_
    std::vector<std::uint8_t> grab_;  // main thread's buffer
    std::int64_t next_ = 0;           // the tracking thread's frame index
    double openedAt_ = 0;
};

// Main thread, once a frame: BrowserCamera::Pump on the camera that lives, if any.
void PumpBrowserCamera();
// The browser's answer for the camera that lives; Pending while there is none or none came yet.
BrowserCameraAnswer LatestBrowserCameraAnswer();

}  // namespace orv
