#pragma once
// A decoded picture in CPU memory: RGBA8, tightly packed, row 0 at the top (file order).

#include <cstdint>
#include <vector>

#include "engine/diag/Assert.h"
#include "engine/math/Vec.h"

namespace orv {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }

    // An image of one colour (components 0..1).
    static Image Filled(int width, int height, Color color);

    // The RGBA bytes of pixel (x, y), y counted from the top.
    std::uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }

private:
    std::size_t Offset(int x, int y) const {
        ORV_ASSERT(x >= 0 && x < width && y >= 0 && y < height, "Image::At outside the image");
        return (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace orv
