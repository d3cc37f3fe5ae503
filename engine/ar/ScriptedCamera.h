#pragma once
// A camera that yields blank grey frames at a steady pace, for tests and for running without a
// camera. Read sleeps for one frame interval, as a real device blocks until its next picture.

#include <chrono>
#include <cstdint>

#include "engine/ar/CameraSource.h"

namespace orv {

struct ScriptedCameraSettings {
    int width = 64;
    int height = 48;
    std::int64_t frames = -1;  // frames before the stream ends; -1: endless
    std::chrono::microseconds interval{33'333};  // about 30 frames a second
    bool open = true;  // false: a camera that failed to open
};

class ScriptedCamera : public CameraSource {
public:
    explicit ScriptedCamera(ScriptedCameraSettings settings = {}) : settings_(settings) {}

    bool IsOpen() const override { return settings_.open; }
    bool Read(CameraFrame& frame) override;
    std::string Describe() const override { return "scripted"; }

private:
    ScriptedCameraSettings settings_;
    std::int64_t next_ = 0;
};

}  // namespace orv
