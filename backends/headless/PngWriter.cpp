/*
 * Checks that an image holds exactly the bytes its size calls for, then has stb encode it as a
 * four-channel PNG with tightly packed rows.
 */
#include "backends/headless/PngWriter.h"

#include <stb_image_write.h>

#include "engine/diag/Log.h"

namespace orv {

bool WritePng(const std::string& path, const Image& image) {
    // stb reads width * height * 4 bytes unchecked: 2 x 3 pixels need 24.
    if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("png: nothing to write to '", path, "' (empty or inconsistent image)");
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        Log::Error("png: cannot write '", path, "'");
        return false;
    }
    return true;
}

}  // namespace orv
