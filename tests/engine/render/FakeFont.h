#pragma once
// A Font with round numbers for layout tests: every code point is one glyph (its id is the code
// point) advancing half the pixel size; ascender 0.8, descender -0.2 and line height 1.25 of
// the size. Bold glyphs advance 0.6. Spaces draw nothing.

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace orv::test {

class FakeFont final : public Font {
public:
    FontMetrics Metrics(float size, FontStyle) override { return {0.8f * size, -0.2f * size, 1.25f * size}; }

    std::vector<ShapedGlyph> Shape(std::string_view text, float size, FontStyle style) override {
        std::vector<ShapedGlyph> glyphs;
        for (std::size_t i = 0; i < text.size();) {
            const CodePoint c = DecodeUtf8(text, i);
            glyphs.push_back({static_cast<std::uint32_t>(c.value), static_cast<std::uint32_t>(i),
                              (style == FontStyle::Bold ? 0.6f : 0.5f) * size, {}});
            i += c.length;
        }
        return glyphs;
    }

    GlyphImage Glyph(std::uint32_t glyph, float size, FontStyle) override {
        if (glyph == ' ') return {};
        return {0, {}, {0, 0.7f * size}, {0.5f * size, 0.7f * size}};
    }

    int AtlasPageCount() const override { return 1; }
    GlyphAtlasPage AtlasPage(int) const override { return {}; }
};

}  // namespace orv::test
