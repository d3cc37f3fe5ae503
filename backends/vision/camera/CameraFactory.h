#pragma once
// Opens a camera source from a command-line style name.

#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/CameraSource.h"

#include <memory>
#include <string>

#include <opencv2/core.hpp>

namespace orv::vision {

// "synthetic" or "synthetic:SEED" films `print` along a random hand path (`frameCount` frames,
// 0 endless); "device:N" is capture device N; a folder plays its pictures in name order; any
// other path is read as a video. Returns a source that may not be open (the reason is
// logged), or null with a logged error for a name that means nothing.
std::unique_ptr<CameraSource> OpenCamera(const std::string& name, const cv::Mat& print,
                                         SyntheticCameraSettings synthetic = {});

}  // namespace orv::vision
