#pragma once
// A Font backed by FreeType (outlines, rasterising) and HarfBuzz (shaping), with a regular and a
// bold face. Glyph pictures go into a GlyphAtlas the first time they are asked for.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backends/text/GlyphAtlas.h"
#include "engine/render/Font.h"

namespace orv {

struct FontFiles {
    std::string regular;
    std::string bold;  // empty: bold text uses the regular face
};

// NanumGothic regular and bold, as Debian's fonts-nanum installs them.
FontFiles DefaultFontFiles();
// The same fonts as the build ships them in the content folder ("Fonts/").
FontFiles ContentFontFiles(const std::filesystem::path& content);

class FreeTypeFont final : public Font {
public:
    // Empty (with an error in the log naming the file) when the regular face cannot be opened
    // or cannot shape and draw a Korean and English test string: a damaged file.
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

private:
    struct Face;
    explicit FreeTypeFont(int atlasPageSize);
    // The font, or empty with `fault` naming the file and what is wrong with it.
    static std::unique_ptr<FreeTypeFont> TryLoad(const FontFiles& files, int atlasPageSize, std::string& fault);
    Face& FaceAt(FontStyle style, float pixelSize);

    struct Library;
    std::unique_ptr<Library> library_;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    GlyphAtlas atlas_;
    std::map<std::tuple<FontStyle, int, std::uint32_t>, GlyphImage> glyphs_;
};

}  // namespace orv
