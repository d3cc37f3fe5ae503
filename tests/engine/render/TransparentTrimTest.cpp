/*
 * Trims pictures with known visible parts and checks the size that is left, the fraction of the
 * picture it covers and the bytes of each kept texel. The builder draws an opaque block whose
 * colours tell positions apart, so a copy shifted by a row or column fails. Fractions measure y
 * from the bottom while rows count from the top, and the test converts between the two.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TransparentTrim.h"

namespace orv {
namespace {

// A 10 x 8 transparent picture with an opaque block from (left, top) of `width` x `height`.
Image WithBlock(int left, int top, int width, int height) {
    Image image = Image::Filled(10, 8, {0, 0, 0, 0});
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // Red encodes the position, for example 42 at (4, 2). It is unique because y stays
            // below 10, and its largest value, 97, fits a byte.
            image.At(x, y)[0] = static_cast<std::uint8_t>(10 * x + y);
            image.At(x, y)[3] = 255;
        }
    return image;
}

TEST(TransparentTrim, KeepsWhatIsVisibleWithOneTransparentTexelAround) {
    struct Case {
        const char* name;
        Image picture;
        int width, height;  // of the kept image
        Rect kept;
    };
    // The first block fills columns 4 to 6 and rows 2 to 3. One texel around it keeps columns 3 to
    // 7 and rows 1 to 4, so 5 x 4, with x from 3/10 to 8/10 and y from 1 - 5/8 to 1 - 1/8.
    const Case cases[] = {
        {"a block inside", WithBlock(4, 2, 3, 2), 5, 4, {{0.3f, 0.375f}, {0.8f, 0.875f}}},
        {"a block at the top left corner", WithBlock(0, 0, 2, 2), 3, 3, {{0, 0.625f}, {0.3f, 1}}},
        {"one faint pixel at the bottom right", [] {
             Image image = Image::Filled(10, 8, {0, 0, 0, 0});
             // The lowest nonzero alpha already counts as visible. The margin stops at the
             // picture's edge, so a corner pixel keeps 2 x 2 and not 3 x 3.
             image.At(9, 7)[3] = 1;
             return image;
         }(), 2, 2, {{0.8f, 0}, {1, 0.25f}}},
        {"nothing to cut", WithBlock(1, 1, 8, 6), 10, 8, {}},
        {"nothing visible", Image::Filled(10, 8, {1, 1, 1, 0}), 10, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image before = c.picture;
        const TrimmedImage trimmed = TrimTransparentBorder(c.picture);
        ASSERT_EQ(trimmed.image.width, c.width);
        ASSERT_EQ(trimmed.image.height, c.height);
        EXPECT_NEAR(trimmed.kept.min.x, c.kept.min.x, 1e-6f);
        EXPECT_NEAR(trimmed.kept.min.y, c.kept.min.y, 1e-6f);
        EXPECT_NEAR(trimmed.kept.max.x, c.kept.max.x, 1e-6f);
        EXPECT_NEAR(trimmed.kept.max.y, c.kept.max.y, 1e-6f);
        // Every kept texel is the picture's texel at the same place.
        const int left = static_cast<int>(trimmed.kept.min.x * 10 + 0.5f);
        // The top row comes from the upper y: (1 - 0.875) * 8 = 1. Adding a half before the cast
        // keeps a result such as 0.9999 from being cut to 0.
        const int top = static_cast<int>((1 - trimmed.kept.max.y) * 8 + 0.5f);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(std::string(reinterpret_cast<const char*>(trimmed.image.At(x, y)), 4),
                          std::string(reinterpret_cast<const char*>(before.At(left + x, top + y)), 4))
                    << x << ", " << y;
    }
}

}  // namespace
}  // namespace orv
