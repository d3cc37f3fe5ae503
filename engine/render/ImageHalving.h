#pragma once
// Halves a picture's width and height (rounding up) by averaging each 2 x 2 block, for
// textures loaded smaller than their file because they are drawn small. Colours are weighed by
// alpha. An odd last row or column averages with itself.

#include "engine/render/Image.h"

namespace orv {

Image HalveImage(const Image& image);

}  // namespace orv
