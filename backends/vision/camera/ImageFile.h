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

// The picture in 8-bit gray, the same pixels as LoadPicture's converted by COLOR_BGR2GRAY, made
// without the colour picture ever being held as BGR or RGBA (a page of the target database is
// 6.5 MB in colour and 2.2 MB in gray); empty as LoadPicture.
cv::Mat LoadGrayPicture(const std::string& path);

}  // namespace orv::vision
