#pragma once
// Lays text out in a rectangle: rich-text spans are shaped with a Font, wrapped at spaces
// (a word wider than the line breaks between its characters, e.g. Hangul syllables), aligned,
// and turned into glyph quads. Coordinates are pixels with the rectangle's bottom-left at
// (0, 0) and +y up; glyph corners are snapped to whole pixels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"

namespace orv {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Upper, Middle, Lower };

struct TextLayoutSettings {
    Vec2 size{};        // the rectangle; width 0 (or wrap off) never wraps
    TextStyle style{};  // before any tags
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Upper;
    bool wrap = true;
    bool richText = true;     // off: tags are shown as written
    float lineSpacing = 1;    // multiplies each line's height
};

struct TextLine {
    std::string text;  // what the line shows, without tags and trailing spaces
    float x = 0;       // left end after alignment
    float width = 0;   // without trailing spaces
    float baseline = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;
    Vec2 extent{};  // widest line, and the height from the first line's ascender to the last's descender
};

TextLayout LayoutText(Font& font, std::string_view text, const TextLayoutSettings& settings);

}  // namespace orv
