#pragma once
// Reads a picture file (PNG, JPEG, BMP, PNM) for the tracker, decoded by backends/image, with
// errors logged instead of thrown.

#include <string>

#include <opencv2/core.hpp>

#include "engine/render/Image.h"

namespace orv::vision {

// A decoded RGBA picture as an owned 8-bit BGR image.
cv::Mat BgrOfImage(const Image& image);

// 8-bit BGR pixels, or an empty image with a logged error naming the file and the reason.
cv::Mat LoadPicture(const std::string& path);

}  // namespace orv::vision
