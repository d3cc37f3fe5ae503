/*
 * Lists a folder's pictures once, at construction, and then hands them out one per Read as frames.
 * The sorted list sets the order and a cursor into it only moves forward, so files added later are
 * not seen and the stream ends after one pass.
 */
#include "backends/vision/camera/ImageFolderCamera.h"

#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "engine/diag/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace orv::vision {
namespace {

bool IsPictureName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower is undefined for negative char values, hence the unsigned char; .JPG then matches
    // .jpg.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::array<std::string, 6> kKnown{".png", ".jpg", ".jpeg", ".bmp", ".pgm", ".ppm"};
    return std::find(kKnown.begin(), kKnown.end(), ext) != kKnown.end();
}

}  // namespace

ImageFolderCamera::ImageFolderCamera(const std::filesystem::path& folder, double fps)
    : folder_(folder), fps_(fps > 0.0 ? fps : 30.0) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && IsPictureName(it->path())) files_.push_back(it->path());
    if (error) Log::Error("camera: cannot read folder ", folder.string(), ": ", error.message());
    // Directory iteration gives no particular order, so without the sort the frame order could
    // differ between systems.
    std::sort(files_.begin(), files_.end());
    if (files_.empty() && !error) Log::Error("camera: folder ", folder.string(), " holds no pictures");
}

bool ImageFolderCamera::Read(CameraFrame& frame) {
    if (!IsOpen()) {
        Log::Error("camera: read from ", folder_.string(), ", which did not open");
        return false;
    }
    while (next_ < files_.size()) {
        // The index is the place in the list, so a skipped file leaves a gap: at 30 fps the fourth
        // file keeps index 3 and time 0.1 s even if the third did not decode.
        const std::size_t index = next_++;
        const cv::Mat picture = LoadPicture(files_[index].string());
        if (picture.empty()) continue;
        frame = FrameOf(picture);
        frame.index = static_cast<std::int64_t>(index);
        frame.timeSeconds = static_cast<double>(index) / fps_;
        return true;
    }
    return false;
}

}  // namespace orv::vision
