// The contrast measure on drawn pictures: known colours give the known ratio, the worst part of
// a mixed surround decides, thin strokes and anti-aliasing do not, and a region without text
// reads as none.

#include <gtest/gtest.h>

#include "cmd/orvanta-contrast/TextContrast.h"

namespace orv {
namespace {

// "Glyphs": three vertical bars 4 px wide, 10 px apart, 30 px tall, at (20, 20), on a plate of
// `around` from (12, 12) to (62, 58).
Image Bars(Color text, Color around, Color farAway = {-1, 0, 0, 0}) {
    Image image = Image::Filled(120, 70, farAway.r < 0 ? around : farAway);
    const auto put = [&](int x, int y, Color c) {
        std::uint8_t* p = image.At(x, y);
        p[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5f);
        p[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
        p[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f);
    };
    for (int y = 12; y < 58; ++y)
        for (int x = 12; x < 62; ++x) put(x, y, around);
    for (int bar = 0; bar < 3; ++bar)
        for (int y = 20; y < 50; ++y)
            for (int x = 20 + bar * 14; x < 24 + bar * 14; ++x) put(x, y, text);
    return image;
}

constexpr PixelRegion kInsideThePlate{12, 12, 50, 46};

TEST(TextContrast, MeasuresTheTextAgainstTheRingAroundItsStrokes) {
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    const struct {
        const char* name;
        Image shot;
        std::optional<Color> text;
        double low, high;
    } cases[] = {
        {"black on white, colour known", Bars(black, white), black, 20.9, 21.0},
        {"black on white, colour found", Bars(black, white), std::nullopt, 20.9, 21.0},
        {"white on mid grey", Bars(white, grey), white, 3.9, 4.1},
        // A plate of 8 px around the strokes decides, not the white beyond it.
        {"white on a black plate over white", Bars(white, black, white), white, 20.9, 21.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reading = MeasureTextContrast(c.shot, kInsideThePlate, c.text);
        ASSERT_TRUE(reading);
        EXPECT_GE(reading->ratio, c.low);
        EXPECT_LE(reading->ratio, c.high);
        EXPECT_EQ(reading->textPixels, 3 * 4 * 30);
    }
}

TEST(TextContrast, ABrightPatchInTheSurroundLowersTheFigure) {
    Image shot = Bars({1, 1, 1, 1}, {0, 0, 0, 1});
    for (int y = 20; y < 50; ++y)  // a light patch of camera picture right of the last bar
        for (int x = 55; x < 62; ++x) std::fill_n(shot.At(x, y), 3, std::uint8_t{217});
    const auto reading = MeasureTextContrast(shot, kInsideThePlate, Color{1, 1, 1, 1});
    ASSERT_TRUE(reading);
    EXPECT_LT(reading->ratio, 1.5);
}

TEST(TextContrast, ARegionWithoutTextReadsAsNone) {
    const Image plain = Image::Filled(100, 60, Color{0.2f, 0.4f, 0.6f, 1});
    EXPECT_FALSE(MeasureTextContrast(plain, {10, 10, 60, 40}, Color{1, 1, 1, 1}));
    EXPECT_FALSE(MeasureTextContrast(plain, {200, 200, 60, 40}));  // outside the picture
}

TEST(TextContrast, GlyphBoxesKeepFaintStrokesOutOfTheSurround) {
    // A faint grey stroke 4 px beside the first bar (a thin stroke of the same glyph, drawn
    // lighter by anti-aliasing): inside a glyph box it is neither text nor surround.
    Image shot = Bars({0, 0, 0, 1}, {1, 1, 1, 1});
    for (int y = 20; y < 50; ++y)
        for (int x = 27; x < 30; ++x) std::fill_n(shot.At(x, y), 3, std::uint8_t{110});
    const std::vector<PixelRegion> glyphs{{19, 19, 12, 32}, {33, 19, 6, 32}, {47, 19, 6, 32}};
    const auto withBoxes = MeasureGlyphContrast(shot, glyphs, Color{0, 0, 0, 1});
    const auto withoutBoxes = MeasureTextContrast(shot, kInsideThePlate, Color{0, 0, 0, 1});
    ASSERT_TRUE(withBoxes && withoutBoxes);
    EXPECT_GT(withBoxes->ratio, 20.9);
    EXPECT_LT(withoutBoxes->ratio, 8.0) << "the faint bar counts as surround without the boxes";
}

}  // namespace
}  // namespace orv
