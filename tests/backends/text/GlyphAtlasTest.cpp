/*
 * Checks how glyph pictures are packed into square atlas pages. Insert copies a picture and
 * returns its page and uv rectangle, or nothing when it cannot be placed; Page then shows the
 * stored bytes. The tests turn uv back into texels by multiplying by the page size given to the
 * constructor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backends/text/GlyphAtlas.h"

namespace orv {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so pictures that merely share an edge do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(GlyphAtlas, PacksWithoutOverlapAndOpensPagesWhenFull) {
    GlyphAtlas atlas(64);
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 60; ++i) {
        // Mixes widths of 3 to 13 with heights of 4 to 12; i = 1 gives 10 by 9.
        const int w = 3 + (i * 7) % 11, h = 4 + (i * 5) % 9;
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h, 255);
        const auto slot = atlas.Insert(w, h, pixels.data(), w);
        ASSERT_TRUE(slot);
        EXPECT_GE(slot->uv.min.x, 0);
        EXPECT_LE(slot->uv.max.x, 1);
        EXPECT_LE(slot->uv.max.y, 1);
        slots.push_back(*slot);
    }
    EXPECT_GT(atlas.PageCount(), 1);
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_FALSE(slots[i].page == slots[j].page && Overlap(slots[i].uv, slots[j].uv)) << i << " " << j;
}

TEST(GlyphAtlas, StoresRowsBottomUpAndCountsChanges) {
    GlyphAtlas atlas(16);
    const std::uint8_t topRowFirst[] = {9, 9, 1, 1};  // 2 x 2: top row 9, bottom row 1
    const auto slot = atlas.Insert(2, 2, topRowFirst, 2);
    ASSERT_TRUE(slot);
    const GlyphAtlasPage page = atlas.Page(0);
    const int x = static_cast<int>(slot->uv.min.x * 16), y = static_cast<int>(slot->uv.min.y * 16);
    EXPECT_EQ(page.pixels[static_cast<std::size_t>(y) * 16 + x], 1);        // v grows upwards
    EXPECT_EQ(page.pixels[static_cast<std::size_t>(y + 1) * 16 + x], 9);
    EXPECT_EQ(page.version, 1u);
}

TEST(GlyphAtlas, RefusesPicturesLargerThanAPage) {
    GlyphAtlas atlas(16);
    const std::vector<std::uint8_t> pixels(20 * 20, 1);
    EXPECT_FALSE(atlas.Insert(20, 20, pixels.data(), 20));
    EXPECT_FALSE(atlas.Insert(0, 5, pixels.data(), 0));
    // A refused picture must not leave an empty page behind.
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Page(3).pixels.size(), 0u);
}

}  // namespace
}  // namespace orv
