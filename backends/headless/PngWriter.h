#pragma once
// Screenshots as PNG files.

#include <string>

#include "engine/render/Image.h"

namespace orv {

// False, with the reason in the log, when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace orv
