/*
 * Builds the still camera the tour tests run on. SteadyFrame centres the poster on grey by
 * nearest-pixel sampling, and StillCamera repeats that frame as numbered PNG files, whose folder
 * path a test passes on as the camera.
 */
#include "tests/cmd/orvanta/TourCamera.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "backends/headless/PngWriter.h"

namespace orv {

std::filesystem::path BuiltContent() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : ORVANTA_DEFAULT_CONTENT_DIR;
}

Image SteadyFrame(const Image& poster) {
    Image frame = Image::Filled(640, 480, Color{0.45f, 0.43f, 0.40f, 1.0f});
    // The poster must not be higher than 6/7 of its width, or it needs more than the frame's 480
    // rows.
    const int width = 560, height = width * poster.height / poster.width;
    const int left = (640 - width) / 2, top = (480 - height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* from = poster.At(x * poster.width / width, y * poster.height / height);
            std::copy_n(from, 3, frame.At(left + x, top + y));
        }
    return frame;
}

std::string StillCamera(const std::filesystem::path& folder, const Image& frame) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(WritePng((folder / ("frame-" + std::to_string(100 + i) + ".png")).string(), frame));
    return folder.string();
}

}  // namespace orv
