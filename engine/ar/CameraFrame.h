#pragma once
// One picture from a camera, as plain bytes so the engine never sees a vision library type.

#include <cstdint>
#include <vector>

namespace orv {

enum class PixelFormat : std::uint8_t {
    Gray8,  // one byte per pixel
    Bgr8,   // three bytes per pixel, blue first (what capture devices and image files give)
};

constexpr int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Gray8 ? 1 : 3; }

// Pinhole model of the lens, in pixels of the frame it belongs to. A source that does not
// know its lens reports a guess (about 60 degrees horizontal field of view).
struct CameraIntrinsics {
    double fx = 0.0, fy = 0.0;  // focal lengths
    double cx = 0.0, cy = 0.0;  // principal point

    bool IsValid() const { return fx > 0.0 && fy > 0.0; }
    static CameraIntrinsics Guess(int width, int height) {
        const double f = 0.87 * width;  // tan(30 deg) = 0.577 -> f = (w / 2) / 0.577
        return {f, f, 0.5 * width, 0.5 * height};
    }
};

// A tightly packed image (rows of width * BytesPerPixel bytes) with its place in the stream.
struct CameraFrame {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Gray8;
    std::vector<std::uint8_t> pixels;
    std::int64_t index = -1;  // position in the source's stream, from 0
    double timeSeconds = 0.0;  // capture time since the source opened
    CameraIntrinsics intrinsics;

    bool IsEmpty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    std::size_t ExpectedSize() const {
        return width > 0 && height > 0
                   ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                         static_cast<std::size_t>(BytesPerPixel(format))
                   : 0;
    }
    // The size matches the dimensions and format; a frame that fails this must not be read.
    bool IsWellFormed() const { return !IsEmpty() && pixels.size() == ExpectedSize(); }
};

}  // namespace orv
