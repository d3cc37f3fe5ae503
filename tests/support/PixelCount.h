#pragma once
// Counting the pixels of a screenshot that pass a test, for checks on what a screen shows.

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace orv::test {

// Pixels of the square of half-size `r` around `at` (screen coordinates, origin bottom-left)
// for which test(red, green, blue) holds; the part outside the image counts nothing.
template <typename Test>
int CountPixels(const Image& image, Vec2 at, int r, Test test) {
    int found = 0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const int px = static_cast<int>(at.x) + x, py = image.height - 1 - (static_cast<int>(at.y) + y);
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            const std::uint8_t* p = image.At(px, py);
            found += test(p[0], p[1], p[2]);
        }
    return found;
}

}  // namespace orv::test
