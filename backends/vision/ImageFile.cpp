/*
 * Loads a picture from disk as BGR pixels, turning a missing file, a decoder exception and an
 * empty decode each into a logged error and an empty image.
 */
#include "backends/vision/ImageFile.h"

#include "backends/vision/FrameMat.h"
#include "engine/core/Log.h"

#include <opencv2/imgcodecs.hpp>

#include <filesystem>

namespace orv::vision {

cv::Mat LoadPicture(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error("picture: no such file ", path);
        return {};
    }
    cv::Mat image;
    try {
        image = cv::imread(path, cv::IMREAD_COLOR);
    } catch (const cv::Exception& e) {
        Log::Error("picture: cannot decode ", path, ": ", e.what());
        return {};
    }
    // imread returns an empty matrix for data it cannot decode rather than throwing, so the catch
    // alone would miss it.
    if (image.empty()) {
        Log::Error("picture: cannot decode ", path, " (not an image, or corrupt)");
        return {};
    }
    return BgrOf(image);
}

}  // namespace orv::vision
