// The real font: NanumGothic from fonts-nanum, with DejaVu Sans and WenQuanYi Micro Hei behind it
// for other scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "backends/text/FreeTypeFont.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

// Exercises FreeTypeFont on real font files. The fixture loads a new font before each of its
// tests. Text goes through Shape, which gives glyph ids with advances and byte offsets; an id goes
// to Glyph for its picture, and the picture's page and uv lead to the pixels that AtlasPage
// returns. The tests outside the fixture load their own fonts, some of them missing or damaged,
// and count log messages, so they clear the shared log before the step they check.
class FreeTypeFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        font = FreeTypeFont::Load(DefaultFontFiles());
        ASSERT_TRUE(font);
    }

    // Total coverage of the glyph pictures of `text`: how much ink it puts down.
    long Ink(std::string_view text, float size, FontStyle style) {
        long ink = 0;
        for (const ShapedGlyph& shaped : font->Shape(text, size, style)) {
            // The picture is asked for with the same size and style as the shaping, so the ink
            // belongs to the glyphs that were measured.
            const GlyphImage image = font->Glyph(shaped.glyph, size, style);
            // A glyph without a picture, such as a space, has page -1. It adds no ink and must not
            // be used as a page index.
            if (image.page < 0) continue;
            const GlyphAtlasPage page = font->AtlasPage(image.page);
            // uv is a fraction of the page, so it is scaled back to pixels: 0.25 on a page 128
            // pixels wide starts at column 32.
            const int x0 = static_cast<int>(image.uv.min.x * page.width);
            const int y0 = static_cast<int>(image.uv.min.y * page.height);
            // The page holds one coverage value per pixel, row after row, so a pixel lies at y *
            // width + x.
            for (int y = y0; y < y0 + static_cast<int>(image.size.y); ++y)
                for (int x = x0; x < x0 + static_cast<int>(image.size.x); ++x)
                    ink += page.pixels[static_cast<std::size_t>(y) * page.width + x];
        }
        return ink;
    }

    // Adds up the advances, which is how far the pen travels, not how wide the ink is. Spaces
    // count too.
    float Width(std::string_view text, float size, FontStyle style) {
        float width = 0;
        for (const ShapedGlyph& glyph : font->Shape(text, size, style)) width += glyph.advance;
        return width;
    }

    std::unique_ptr<FreeTypeFont> font;
};

TEST_F(FreeTypeFontTest, ShapesHangulOneGlyphPerSyllableWithNoneMissing) {
    const std::string text = "안녕하세요 세계";
    const std::vector<ShapedGlyph> glyphs = font->Shape(text, 24, FontStyle::Regular);
    ASSERT_EQ(glyphs.size(), 8u);
    // Five syllables fill bytes 0 to 14, the space is the single byte 15, and the last two
    // syllables start at 16 and 19.
    const std::uint32_t clusters[] = {0, 3, 6, 9, 12, 15, 16, 19};  // byte offsets (3 per syllable)
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Glyph 0 is what a face gives for a character it does not have.
        EXPECT_NE(glyphs[i].glyph, 0u) << "missing glyph at " << i;
        EXPECT_EQ(glyphs[i].cluster, clusters[i]);
        EXPECT_GT(glyphs[i].advance, 0);
    }
    // The allowed range is 21.6 plus or minus 3.6, so 18 to 25.2 pixels.
    EXPECT_NEAR(glyphs[0].advance, 24 * 0.9f, 24 * 0.15f);  // Hangul is about one em wide
}

TEST_F(FreeTypeFontTest, BoldPutsDownMoreInkAndSizesScale) {
    // Bold must put down more than a quarter extra. Multiplying before dividing keeps the integer
    // arithmetic from losing the fraction.
    EXPECT_GT(Ink("Hello 세계", 20, FontStyle::Bold), Ink("Hello 세계", 20, FontStyle::Regular) * 5 / 4);
    EXPECT_NEAR(Width("Hello World", 40, FontStyle::Regular), 2 * Width("Hello World", 20, FontStyle::Regular), 4);
    const FontMetrics small = font->Metrics(20, FontStyle::Regular), large = font->Metrics(40, FontStyle::Regular);
    EXPECT_GT(small.ascender, 0);
    // Heights are measured upwards from the baseline, so the descender is negative.
    EXPECT_LT(small.descender, 0);
    EXPECT_GT(small.lineHeight, small.ascender);
    EXPECT_NEAR(large.ascender, 2 * small.ascender, 2);
}

TEST_F(FreeTypeFontTest, GlyphPicturesLandUprightInTheAtlas) {
    // "T": its bar (top rows) covers the full width, its stem (bottom rows) only the middle.
    const std::uint32_t t = font->Shape("T", 40, FontStyle::Regular).at(0).glyph;
    const GlyphImage image = font->Glyph(t, 40, FontStyle::Regular);
    ASSERT_EQ(image.page, 0);
    EXPECT_GT(image.bearing.y, image.size.y * 0.8f);  // sits on the baseline, rises above it
    const GlyphAtlasPage page = font->AtlasPage(0);
    // Counts the pixels of one row that are more than half covered. Rows count up from uv.min.y,
    // which is the bottom edge of the picture, so an upside-down glyph would swap the two rows
    // compared below.
    const auto row = [&](int fromBottom) {
        const int y = static_cast<int>(image.uv.min.y * page.height) + fromBottom;
        const int x0 = static_cast<int>(image.uv.min.x * page.width);
        int covered = 0;
        for (int x = x0; x < x0 + static_cast<int>(image.size.x); ++x)
            covered += page.pixels[static_cast<std::size_t>(y) * page.width + x] > 128;
        return covered;
    };
    // Both rows lie one in from the edge, since the outermost rows may be only partly covered.
    // With a stem 4 pixels wide the bar must cover at least 13.
    EXPECT_GT(row(static_cast<int>(image.size.y) - 2), 3 * row(1));
}

TEST_F(FreeTypeFontTest, GlyphsRasteriseOnceAndSpacesDrawNothing) {
    const std::uint32_t a = font->Shape("가", 30, FontStyle::Regular).at(0).glyph;
    const GlyphImage first = font->Glyph(a, 30, FontStyle::Regular);
    // The version is taken after the first Glyph call has drawn the picture. If the second call
    // drew it again, the version or the uv would differ.
    const std::uint64_t version = font->AtlasPage(0).version;
    const GlyphImage again = font->Glyph(a, 30, FontStyle::Regular);
    EXPECT_EQ(again.uv, first.uv);
    EXPECT_EQ(font->AtlasPage(0).version, version);
    const std::uint32_t space = font->Shape(" ", 30, FontStyle::Regular).at(0).glyph;
    // A space still has a glyph id and an advance; only its picture is absent.
    EXPECT_EQ(font->Glyph(space, 30, FontStyle::Regular).page, -1);
}

TEST_F(FreeTypeFontTest, AFullAtlasOpensAnotherPage) {
    // The small atlas makes fourteen syllables at 40 pixels too much for one page.
    auto small = FreeTypeFont::Load(DefaultFontFiles(), 128);
    ASSERT_TRUE(small);
    // Glyphs that come after the first page is full must still get a picture.
    for (const ShapedGlyph& glyph : small->Shape("가나다라마바사아자차카타파하", 40, FontStyle::Regular))
        EXPECT_GE(small->Glyph(glyph.glyph, 40, FontStyle::Regular).page, 0);
    EXPECT_GT(small->AtlasPageCount(), 1);
}

// Countries' names in their own scripts draw with no missing glyph, in both styles: text the main
// face cannot draw comes whole from the first fallback that can, or else word by word, Hangul
// stays in the main face, and an Arabic phrase comes right to left in one run.
TEST_F(FreeTypeFontTest, OtherScriptsComeFromTheFallbackFacesWordByWord) {
    // This has to be the first text shaped: once the fallback faces are loaded the count stays up,
    // and the check for late loading would mean nothing.
    font->Shape("한국 Korea", 30, FontStyle::Regular);
    EXPECT_EQ(font->FaceCount(), 1) << "the fallbacks wait until a text needs them";
    font->Shape("中国", 30, FontStyle::Regular);
    ASSERT_EQ(font->FaceCount(), 3);
    const struct {
        const char* text;
        std::vector<int> faces;  // the face of each glyph, in order
    } cases[] = {
        {"일본 日本", {0, 0, 0, 0, 0}},        // Nanum has these two Han characters
        {"中国", {2, 2}},                       // simplified Chinese: a word from WenQuanYi
        {"Việt Nam", {1, 1, 1, 1, 1, 1, 1, 1}},  // a stacked diacritic: all of it from DejaVu
        {"베트남 Việt Nam", {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}},  // beside Hangul: that word alone
        {"Ελλάδα", {}},
        {"Россия", {}},
        {"México Brasil", {}},
    };
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            const std::vector<ShapedGlyph> glyphs = font->Shape(c.text, 30, style);
            for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph, 0u) << "missing glyph at byte " << g.cluster;
            // An empty list leaves the choice of face open; such a text is still checked for
            // missing glyphs and for ink.
            if (!c.faces.empty()) {
                std::vector<int> faces;
                // The face number is part of the glyph id itself, so FaceOf needs no font object.
                for (const ShapedGlyph& g : glyphs) faces.push_back(FreeTypeFont::FaceOf(g.glyph));
                EXPECT_EQ(faces, c.faces);
            }
            EXPECT_GT(Ink(c.text, 30, style), 0);
        }
    }

    const std::string arabic = "중동 الشرق الأوسط";
    const std::vector<ShapedGlyph> glyphs = font->Shape(arabic, 30, FontStyle::Regular);
    ASSERT_GT(glyphs.size(), 4u);
    EXPECT_EQ(FreeTypeFont::FaceOf(glyphs[0].glyph), 0);
    EXPECT_EQ(glyphs[0].cluster, 0u);
    // Two syllables take bytes 0 to 5 and the space is byte 6, so the phrase starts at byte 7.
    const std::size_t phrase = arabic.find(' ') + 1;  // the Arabic starts after "중동 "
    std::vector<std::uint32_t> clusters;
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_NE(g.glyph, 0u);
        if (g.cluster >= phrase) {
            EXPECT_EQ(FreeTypeFont::FaceOf(g.glyph), 1) << "both Arabic words, and the space between, in one face";
            clusters.push_back(g.cluster);
        }
    }
    ASSERT_FALSE(clusters.empty());
    // Read backwards the offsets must not fall. Equal neighbours are allowed, because several
    // glyphs can come from one cluster.
    EXPECT_TRUE(std::is_sorted(clusters.rbegin(), clusters.rend())) << "right to left: the first word drawn last";
    EXPECT_EQ(clusters.back(), phrase);
}

TEST(FreeTypeFontFiles, AMissingFallbackIsReportedAndItsScriptShowsMissingGlyphs) {
    Log::SetEcho(false);
    Log::Clear();
    FontFiles files = DefaultFontFiles();
    // Load still succeeds with this path, because a fallback is opened only when a text needs it.
    files.fallbacks = {{"/nonexistent/fallback.ttf", ""}};
    auto font = FreeTypeFont::Load(files);
    ASSERT_TRUE(font);
    const std::vector<ShapedGlyph> glyphs = font->Shape("Ελλάδα 中国", 20, FontStyle::Regular);
    EXPECT_EQ(font->FaceCount(), 1);
    // Two words need the fallback, yet the failure is reported once.
    ASSERT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("/nonexistent/fallback.ttf"), std::string::npos);
    EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](const ShapedGlyph& g) { return g.glyph == 0; }));
    EXPECT_NE(font->Shape("한국", 20, FontStyle::Regular).at(0).glyph, 0u);
}

TEST(FreeTypeFontFiles, MissingFontsAreReported) {
    Log::SetEcho(false);
    Log::Clear();
    // Without a regular face there is no font at all, which is an error. A missing bold face,
    // below, costs only a warning, and bold text still gets shaped.
    EXPECT_FALSE(FreeTypeFont::Load({"/nonexistent/font.ttf", ""}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);

    auto font = FreeTypeFont::Load({DefaultFontFiles().regular, "/nonexistent/bold.ttf"});
    ASSERT_TRUE(font);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(font->Shape("bold", 20, FontStyle::Bold).empty());
}

// A damaged regular face is refused with the file's name; the next choice is used and named.
TEST(FreeTypeFontFiles, DamagedFontsAreReportedByNameAndTheFallbackIsUsed) {
    Log::SetEcho(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvanta-damaged-fonts";
    std::filesystem::create_directories(folder);
    std::string bytes;
    {
        std::ifstream in(DefaultFontFiles().regular, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Makes sure the real font was read; otherwise the damaged copies would not be made from a
    // valid file.
    ASSERT_GT(bytes.size(), 1000u);
    std::string flipped = bytes;
    // Flips one bit of the first byte and leaves the rest of the file intact.
    flipped[0] = static_cast<char>(flipped[0] ^ 0x01);  // the format tag
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"truncated.ttf", bytes.substr(0, bytes.size() / 2)}, {"flipped.ttf", flipped}, {"empty.ttf", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // Load opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        Log::Clear();
        EXPECT_FALSE(FreeTypeFont::Load({path, ""}));
        ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_NE(Log::Texts(LogLevel::Error)[0].find("text: cannot use font '" + path + "': "), std::string::npos)
            << Log::Texts(LogLevel::Error)[0];

        Log::Clear();
        // The same damage is only a warning here, since the next choice in the list can be used.
        auto font = FreeTypeFont::LoadFirstUsable({{path, ""}, DefaultFontFiles()});
        ASSERT_TRUE(font);
        EXPECT_FALSE(font->Shape("한국어", 20, FontStyle::Regular).empty());
        const auto warnings = Log::Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // rfind with position 0 matches only at the very start of the message.
        EXPECT_EQ(warnings[0].rfind("text: cannot use font '" + path + "': ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("; using the fallback font '" + DefaultFontFiles().regular + "'"), std::string::npos)
            << warnings[0];
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orv
