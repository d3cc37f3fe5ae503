#pragma once
// A Font backed by FreeType (outlines, rasterising) and HarfBuzz (shaping), with a regular and a
// bold face, and fallback faces for scripts the main faces lack. Glyph pictures go into a
// GlyphAtlas the first time they are asked for.
//
// Fallback faces open the first time a text needs a glyph the main face lacks, so a screen in
// Korean and English never pays for them.
//
// Fallback: text in one left-to-right script that the main face cannot draw whole comes whole
// from the first fallback face that can (a written form in one style). Otherwise each word (a run between
// spaces) with a character the main face has no glyph for is shaped again with the first
// fallback face that has all of its characters (or the one that misses fewest), in that face's
// own direction: a right-to-left run comes out in visual order with descending clusters.
// Neighbouring such words separated only by spaces go as one run, so a right-to-left phrase
// keeps its word order.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backends/text/GlyphAtlas.h"
#include "engine/render/Font.h"

namespace orv {

struct FallbackFace {
    std::string regular;
    std::string bold;  // empty: bold text uses the regular face
};

struct FontFiles {
    std::string regular;
    std::string bold;  // empty: bold text uses the regular face
    std::vector<FallbackFace> fallbacks{};  // in the order they are tried
};

// NanumGothic regular and bold, as Debian's fonts-nanum installs them, with DejaVu Sans (Latin
// with every diacritic, Greek, Cyrillic, Arabic) and WenQuanYi Micro Hei (Chinese) behind them.
FontFiles DefaultFontFiles();
// The same fonts as the build ships them in the content folder ("Fonts/").
FontFiles ContentFontFiles(const std::filesystem::path& content);

class FreeTypeFont final : public Font {
public:
    // Empty (with an error in the log naming the file) when the regular face cannot be opened
    // or cannot shape and draw a Korean and English test string: a damaged file. A fallback
    // face that cannot be opened or draws no digits is left out with a warning when it is first needed.
    static std::unique_ptr<FreeTypeFont> Load(const FontFiles& files, int atlasPageSize = 1024);
    // The first of `choices` that loads; each one passed over is reported with the one used
    // instead. Empty when none loads.
    static std::unique_ptr<FreeTypeFont> LoadFirstUsable(const std::vector<FontFiles>& choices,
                                                         int atlasPageSize = 1024);
    ~FreeTypeFont() override;

    FontMetrics Metrics(float pixelSize, FontStyle style) override;
    std::vector<ShapedGlyph> Shape(std::string_view utf8, float pixelSize, FontStyle style) override;
    GlyphImage Glyph(std::uint32_t glyph, float pixelSize, FontStyle style) override;

    int AtlasPageCount() const override { return atlas_.PageCount(); }
    GlyphAtlasPage AtlasPage(int index) const override { return atlas_.Page(index); }

    // How many faces shape text: the main one and the fallbacks that loaded (none before a text needed them).
    int FaceCount() const;
    // Which of them drew a glyph that Shape returned: 0 the main face, 1.. the fallbacks.
    static int FaceOf(std::uint32_t glyph) { return static_cast<int>(glyph >> kFaceShift); }

private:
    struct Face;
    struct FaceSet;
    static constexpr int kFaceShift = 24;  // glyph ids carry their face above this bit
    explicit FreeTypeFont(int atlasPageSize);
    // The font, or empty with `fault` naming the file and what is wrong with it.
    static std::unique_ptr<FreeTypeFont> TryLoad(const FontFiles& files, int atlasPageSize, std::string& fault);
    void AddFallback(const FallbackFace& files);
    void OpenFallbacks();
    Face& FaceAt(int face, FontStyle style, float pixelSize);
    std::vector<ShapedGlyph> ShapeRun(int face, std::string_view utf8, std::uint32_t clusterBase, float pixelSize,
                                      FontStyle style, bool ownDirection);

    struct Library;
    std::unique_ptr<Library> library_;
    std::vector<FaceSet> faces_;  // [0] the main faces, then the fallbacks
    std::vector<FallbackFace> unopenedFallbacks_;
    GlyphAtlas atlas_;
    std::map<std::tuple<FontStyle, int, std::uint32_t>, GlyphImage> glyphs_;
};

}  // namespace orv
