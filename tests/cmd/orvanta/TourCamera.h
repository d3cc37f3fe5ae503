#pragma once
// A camera for tour runs that holds still over the poster: a folder of one picture repeated.

#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace orv {

// The built content folder the tour runs on.
std::filesystem::path BuiltContent();
// The poster seen from straight above, filling most of a 640x480 frame on a grey table.
Image SteadyFrame(const Image& poster);
// Writes 20 copies of `frame` into `folder` and returns the folder.
std::string StillCamera(const std::filesystem::path& folder, const Image& frame);

}  // namespace orv
