/*
 * Saves the device's pixels as a PNG on every frame number divisible by the interval, and gives up
 * for good after the first failure.
 */
#include "cmd/orvanta/ScreenshotWriter.h"

#include <cstdio>
#include <system_error>

#include "backends/headless/PngWriter.h"
#include "engine/diag/Log.h"

namespace orv {

std::filesystem::path ScreenshotWriter::FileFor(const std::filesystem::path& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return folder / name;
}

void ScreenshotWriter::AfterFrame(RenderDevice& device, int frame) {
    // The interval test comes first, which keeps the modulo from dividing by zero.
    if (every_ <= 0 || failed_ || frame % every_ != 0) return;
    std::error_code error;
    // An existing folder is not an error here, so this can run before each write.
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Log::Error("screenshots: cannot make the folder ", folder_.string(), ": ", error.message(),
                   "; no screenshots are written");
        failed_ = true;
        return;
    }
    if (!WritePng(FileFor(folder_, frame).string(), device.ReadPixels())) {
        Log::Error("screenshots: stopped after ", written_, " files");
        failed_ = true;
        return;
    }
    ++written_;
}

}  // namespace orv
