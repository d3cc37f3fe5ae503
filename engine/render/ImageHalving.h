#pragma once
// Halves a picture's width and height (rounding up) by averaging each 2 x 2 block, for
// textures loaded smaller than their file because they are drawn small. Colours are weighed by
// alpha. An odd last row or column averages with itself.

#include <cstdint>
#include <functional>

#include "engine/render/Image.h"

namespace orv {

Image HalveImage(const Image& image);
// The same from tightly packed RGBA rows that no Image owns (a decoder's own buffer), so a
// picture is never held at full size twice.
Image HalveImage(const std::uint8_t* rgba, int width, int height);

// Chooses, from a picture's full size, how often a decoder halves it as it decodes (0: keep
// the full size).
using HalvingChoice = std::function<int(int width, int height)>;

}  // namespace orv
