#include "engine/render/ImageHalving.h"

#include <algorithm>

namespace orv {

Image HalveImage(const Image& image) { return HalveImage(image.pixels.data(), image.width, image.height); }

Image HalveImage(const std::uint8_t* rgba, int width, int height) {
    const auto at = [&](int x, int y) { return rgba + (static_cast<std::size_t>(y) * width + x) * 4; };
    Image half;
    half.width = (width + 1) / 2;
    half.height = (height + 1) / 2;
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* a = at(x0, y0);
            const std::uint8_t* b = at(x1, y0);
            const std::uint8_t* c = at(x0, y1);
            const std::uint8_t* d = at(x1, y1);
            std::uint8_t* out = half.At(x, y);
            // Colours weighed by their alpha, so transparent pixels do not darken the edges.
            const int alpha = a[3] + b[3] + c[3] + d[3];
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
