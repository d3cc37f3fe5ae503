#pragma once
// A folder of pictures played as a camera stream, in file name order, at a nominal rate.

#include "engine/ar/CameraSource.h"

#include <filesystem>
#include <vector>

namespace orv::vision {

class ImageFolderCamera final : public CameraSource {
public:
    // Opens when the folder holds at least one picture (png, jpg, jpeg, bmp, pgm, ppm).
    explicit ImageFolderCamera(const std::filesystem::path& folder, double fps = 30.0);

    bool IsOpen() const override { return !files_.empty(); }
    bool Read(CameraFrame& frame) override;  // skips (with a logged error) files that do not decode
    std::string Describe() const override { return folder_.string(); }

private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    double fps_;
    std::size_t next_ = 0;
};

}  // namespace orv::vision
