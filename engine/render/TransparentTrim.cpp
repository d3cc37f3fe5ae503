/*
 * Finds the bounding box of all pixels with non-zero alpha, widens it by one texel where the
 * picture has room, and copies that box into a new image along with its place in UVs.
 */
#include "engine/render/TransparentTrim.h"

#include <algorithm>
#include <cstring>

namespace orv {

TrimmedImage TrimTransparentBorder(Image image) {
    // Starts as an inverted box, so right stays -1 when no pixel is visible.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {std::move(image), {}};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, image.width - 1);
    bottom = std::min(bottom + 1, image.height - 1);
    const int width = right - left + 1, height = bottom - top + 1;
    if (width == image.width && height == image.height) return {std::move(image), {}};

    Image kept;
    kept.width = width;
    kept.height = height;
    kept.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(kept.At(0, y), image.At(left, top + y), static_cast<std::size_t>(width) * 4);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Rows count from the top but UVs from the bottom, so y is flipped. In an 8 x 8 picture, a box
    // of x 2..5 and y 1..4 gives (2/8, 3/8) to (6/8, 7/8).
    const Rect part{{left / w, (image.height - 1 - bottom) / h}, {(right + 1) / w, (image.height - top) / h}};
    return {std::move(kept), part};
}

}  // namespace orv
