/*
 * Shrinks a picture by one step into a new image and leaves the source as it was.
 */
#include "engine/render/ImageHalving.h"

#include <algorithm>

namespace orv {

Image HalveImage(const Image& image) {
    Image half;
    half.width = (image.width + 1) / 2;
    half.height = (image.height + 1) / 2;
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
        // With a height of 5 the output has 3 rows; the last has y0 = 4 and y1 held at 4 instead
        // of 5, which would lie outside the image.
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, image.width - 1);
            const std::uint8_t* a = image.At(x0, y0);
            const std::uint8_t* b = image.At(x1, y0);
            const std::uint8_t* c = image.At(x0, y1);
            const std::uint8_t* d = image.At(x1, y1);
            std::uint8_t* out = half.At(x, y);
            // Colours weighed by their alpha, so transparent pixels do not darken the edges.
            const int alpha = a[3] + b[3] + c[3] + d[3];
            // A red of 200 at alpha 255 beside three clear black pixels stays 200, where a plain
            // mean gives 50. Four clear pixels have no weight to divide by, so they take the plain
            // mean.
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<std::uint8_t>(
                    alpha > 0 ? (a[k] * a[3] + b[k] * b[3] + c[k] * c[3] + d[k] * d[3] + alpha / 2) / alpha
                              : (a[k] + b[k] + c[k] + d[k] + 2) / 4);
            out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

}  // namespace orv
