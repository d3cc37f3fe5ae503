#pragma once
// A font as the UI layout sees it: shaping at a pixel size, line metrics, and glyph pictures
// kept in an R8 atlas the renderer uploads. The same calls serve headless and on-screen
// runs, so text measures identically everywhere. Sizes are rounded to whole pixels.

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Rect.h"

namespace orv {

enum class FontStyle : std::uint8_t { Regular, Bold };

struct FontMetrics {
    float ascender = 0;    // pixels above the baseline
    float descender = 0;   // pixels below the baseline, negative
    float lineHeight = 0;  // baseline-to-baseline distance
};

struct ShapedGlyph {
    std::uint32_t glyph = 0;    // font-specific glyph id; 0 is the missing glyph
    std::uint32_t cluster = 0;  // byte offset in the shaped string of the text this glyph shows
    float advance = 0;          // pixels the pen moves right after this glyph
    Vec2 offset{};              // pixels the glyph is shifted from the pen, +y up
};

struct GlyphImage {
    int page = -1;    // atlas page holding the picture; -1 when the glyph draws nothing (a space)
    Rect uv{};        // the picture within the page
    Vec2 bearing{};   // from the pen on the baseline to the picture's top-left corner, +y up
    Vec2 size{};      // picture size in pixels
};

struct GlyphAtlasPage {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> pixels;  // R8 coverage, row 0 at the bottom (v = 0)
    std::uint64_t version = 0;             // grows whenever the pixels change
};

class Font {
public:
    Font() : id_(NextId()) {}
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    virtual FontMetrics Metrics(float pixelSize, FontStyle style) = 0;
    // Shaping of one line of text of a single style (no line breaks inside), laid out left to
    // right; a run in a right-to-left script comes in visual order, its clusters descending.
    virtual std::vector<ShapedGlyph> Shape(std::string_view utf8, float pixelSize, FontStyle style) = 0;
    // Rasterises the glyph into the atlas on first use.
    virtual GlyphImage Glyph(std::uint32_t glyph, float pixelSize, FontStyle style) = 0;

    virtual int AtlasPageCount() const = 0;
    virtual GlyphAtlasPage AtlasPage(int index) const = 0;

    // Unique for the process lifetime, so renderers can key uploaded atlas pages by it.
    std::uint64_t Id() const { return id_; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::uint64_t id_;
};

}  // namespace orv
