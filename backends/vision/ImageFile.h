#pragma once
// Reads a picture file (PNG, JPEG, BMP, PNM) for the tracker, decoded by backends/image, with
// errors logged instead of thrown.

#include <string>

#include <opencv2/core.hpp>

namespace orv::vision {

// 8-bit BGR pixels, or an empty image with a logged error naming the file and the reason.
cv::Mat LoadPicture(const std::string& path);

}  // namespace orv::vision
