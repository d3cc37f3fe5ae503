/*
 * Produces uniform grey frames, with index and time both taken from one counter that advances only
 * on a successful read.
 */
#include "engine/ar/ScriptedCamera.h"

#include <thread>

namespace orv {

bool ScriptedCamera::Read(CameraFrame& frame) {
    if (!settings_.open || (settings_.frames >= 0 && next_ >= settings_.frames)) return false;
    std::this_thread::sleep_for(settings_.interval);
    frame.width = settings_.width;
    frame.height = settings_.height;
    frame.format = PixelFormat::Gray8;
    // ExpectedSize works from the width, height and format, so those are set first.
    frame.pixels.assign(frame.ExpectedSize(), 128);
    frame.index = next_;
    // Stream time, not clock time: at the default interval frame 30 is stamped 0.99999 s, however
    // long the sleeps really took.
    frame.timeSeconds = std::chrono::duration<double>(settings_.interval).count() * static_cast<double>(next_);
    frame.intrinsics = CameraIntrinsics::Guess(settings_.width, settings_.height);
    ++next_;
    return true;
}

}  // namespace orv
