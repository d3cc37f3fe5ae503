#include "backends/vision/camera/ImageFile.h"

#include <opencv2/imgproc.hpp>

#include "backends/image/ImageFile.h"

namespace orv::vision {

cv::Mat BgrOfImage(const Image& image) {
    // The decoder's RGBA rows wrapped without a copy, then converted into an owned BGR image.
    const cv::Mat rgba(image.height, image.width, CV_8UC4, const_cast<std::uint8_t*>(image.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
    return bgr;
}

cv::Mat LoadPicture(const std::string& path) {
    const std::optional<Image> image = LoadImageFile(path);  // logs why it failed
    if (!image) return {};
    return BgrOfImage(*image);
}

cv::Mat LoadGrayPicture(const std::string& path) {
    const std::optional<DecodedPixels> rgb = LoadPixelsFile(path, 3);  // logs why it failed
    if (!rgb) return {};
    cv::Mat gray;
    cv::cvtColor(cv::Mat(rgb->height, rgb->width, CV_8UC3, rgb->data.get()), gray, cv::COLOR_RGB2GRAY);
    return gray;
}

}  // namespace orv::vision
