/*
 * Turns a camera name into a source by trying its forms in a fixed order: synthetic, device, then
 * the file system. The prefixes win over paths, so a folder called synthetic needs another
 * spelling, such as ./synthetic. A malformed number ends in a logged error and null instead of
 * falling through to the path checks.
 */
#include "backends/vision/camera/CameraFactory.h"

#include "backends/vision/camera/CaptureCamera.h"
#include "backends/vision/camera/ImageFolderCamera.h"
#include "engine/diag/Log.h"

#include <charconv>
#include <filesystem>

namespace orv::vision {
namespace {

// from_chars stops at the first character that does not fit, so "7x" parses as 7 without an error;
// only the check that the whole text was consumed rejects it.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::unique_ptr<CameraSource> OpenCamera(const std::string& name, const cv::Mat& print,
                                         SyntheticCameraSettings synthetic) {
    const std::string_view text = name;
    if (text == "synthetic" || text.starts_with("synthetic:")) {
        // The prefix with its colon is 10 characters long, so "synthetic" and "synthetic:" both
        // keep the seed passed in, while "synthetic:42" parses "42".
        if (text.size() > 10 && !ParseNumber(text.substr(10), synthetic.seed)) {
            Log::Error("camera: bad seed in '", name, "' (expected synthetic:NUMBER)");
            return nullptr;
        }
        return std::make_unique<SyntheticCamera>(print, synthetic);
    }
    if (text.starts_with("device:")) {
        int index = -1;
        // Parsing an int accepts a minus sign, hence the separate range test.
        if (!ParseNumber(text.substr(7), index) || index < 0) {
            Log::Error("camera: bad device in '", name, "' (expected device:NUMBER)");
            return nullptr;
        }
        return CaptureCamera::Device(index);
    }
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) return std::make_unique<ImageFolderCamera>(name);
    if (std::filesystem::is_regular_file(name, error)) return CaptureCamera::VideoFile(name);
    Log::Error("camera: '", name, "' is not synthetic[:SEED], device:N, a folder or a video file");
    return nullptr;
}

}  // namespace orv::vision
