#pragma once
// Cuts away the fully transparent border of a picture, keeping one transparent texel around
// what is visible so linear filtering at the outline samples what it sampled before. A picture
// drawn through its kept part, on the matching part of its rectangle, shows the same pixels in
// less memory (a figure's arm layer is mostly empty).

#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace orv {

struct TrimmedImage {
    Image image;
    Rect kept{};  // the part of the picture `image` holds, in its UVs ((0, 0) bottom left)
};

// A picture with nothing to cut, or nothing visible at all, comes back whole.
TrimmedImage TrimTransparentBorder(Image image);

}  // namespace orv
