/*
 * Lays text out into positioned glyph quads in a box whose origin is its bottom left, with y
 * pointing up. The text becomes styled spans, ShapeSpans turns these into atoms, and BreakLines
 * groups the atoms into index ranges, one per line. LayoutText then measures every line before
 * placing any, because vertical alignment needs the height of the whole block. Atoms hold views
 * into the spans' strings, so the spans must stay alive and unchanged until layout ends.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace orv {
namespace {

enum class AtomKind : std::uint8_t { Visible, Space, Newline };

// The smallest unbreakable piece of text: one shaping cluster (a character, a Hangul syllable,
// a ligature) with its glyphs.
struct Atom {
    AtomKind kind = AtomKind::Visible;
    std::string_view text;
    TextStyle style;
    std::vector<ShapedGlyph> glyphs;
    float advance = 0;
};

// Indices into the atom vector. begin == end is an empty line, which has no atom to take its
// height from.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;      // one past the last atom shown on the line
    TextStyle emptyStyle;     // sizes an empty line
};

FontStyle ToFontStyle(const TextStyle& style) { return style.bold ? FontStyle::Bold : FontStyle::Regular; }

// 0x3000 is the ideographic space. Other spaces, such as the no-break space, count as visible and
// offer no break point.
bool IsBreakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

void AppendShapedAtoms(Font& font, std::string_view piece, const TextStyle& style, std::vector<Atom>& atoms) {
    if (piece.empty()) return;
    std::vector<ShapedGlyph> glyphs = font.Shape(piece, style.size, ToFontStyle(style));
    // A right-to-left run comes in visual order, its clusters descending: a cluster's text runs
    // to the next larger cluster, whatever the order of the glyphs.
    std::vector<std::uint32_t> starts;
    // Clusters are byte offsets into the piece. Glyphs of one cluster repeat its offset here,
    // which upper_bound later steps over. With clusters 4, 2, 0 in a 6-byte piece, cluster 2 finds
    // 4 as the next start and takes bytes 2 and 3.
    for (const ShapedGlyph& glyph : glyphs) starts.push_back(glyph.cluster);
    std::sort(starts.begin(), starts.end());
    std::size_t g = 0;
    while (g < glyphs.size()) {
        const std::uint32_t cluster = glyphs[g].cluster;
        Atom atom;
        atom.style = style;
        // Neighbouring glyphs of one cluster, such as a letter and its combining mark, stay in one
        // atom so that a line break can't part them.
        while (g < glyphs.size() && glyphs[g].cluster == cluster) {
            atom.advance += glyphs[g].advance;
            atom.glyphs.push_back(glyphs[g++]);
        }
        const auto next = std::upper_bound(starts.begin(), starts.end(), cluster);
        const std::size_t end = next != starts.end() ? *next : piece.size();
        atom.text = piece.substr(cluster, end > cluster ? end - cluster : 0);
        if (!atom.text.empty() && IsBreakingSpace(DecodeUtf8(atom.text, 0).value)) atom.kind = AtomKind::Space;
        atoms.push_back(std::move(atom));
    }
}

std::vector<Atom> ShapeSpans(Font& font, const std::vector<TextSpan>& spans) {
    std::vector<Atom> atoms;
    for (const TextSpan& span : spans) {
        std::string_view rest = span.text;
        // Newlines are cut out before shaping and become atoms without glyphs. "a\n\nb" gives a,
        // newline, newline, b: the empty piece between them adds nothing.
        for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;) {
            AppendShapedAtoms(font, rest.substr(0, newline), span.style, atoms);
            atoms.push_back({AtomKind::Newline, rest.substr(newline, 1), span.style, {}, 0});
            rest.remove_prefix(newline + 1);
        }
        AppendShapedAtoms(font, rest, span.style, atoms);
    }
    return atoms;
}

// Greedy line filling: break at the last space that has text before it on the line, or, when a
// single word does not fit, before the atom that overflows.
std::vector<LineRange> BreakLines(const std::vector<Atom>& atoms, float maxWidth, const TextStyle& base) {
    std::vector<LineRange> lines;
    std::size_t pos = 0;
    // Adds at least one line, even for no atoms, which LayoutText relies on when it reads the
    // first and last metrics. Text ending in a newline gets a final empty line.
    while (true) {
        float width = 0;
        bool hasVisible = false;
        std::size_t breakAfterSpaces = 0;  // 0: no break point on this line yet
        std::size_t i = pos;
        std::size_t next = atoms.size();
        LineRange line{pos, atoms.size(), pos < atoms.size() ? atoms[pos].style : base};
        for (; i < atoms.size(); ++i) {
            const Atom& atom = atoms[i];
            if (atom.kind == AtomKind::Newline) {
                line = {pos, i, atom.style};
                next = i + 1;
                break;
            }
            if (atom.kind == AtomKind::Space) {
                width += atom.advance;
                // Leading spaces offer no break point; breaking there would leave a blank line
                // above the word.
                if (hasVisible) breakAfterSpaces = i + 1;
                continue;
            }
            // Requiring a visible atom first puts at least one on each wrapped line, so the loop
            // advances even when a single character is wider than the limit. With advances of 10
            // and a limit of 40, "ab cd" reaches 40 at c, which fits; d would make 50, so the line
            // breaks after the space and "cd" moves down.
            if (maxWidth > 0 && hasVisible && width + atom.advance > maxWidth) {
                const std::size_t at = breakAfterSpaces != 0 ? breakAfterSpaces : i;
                line = {pos, at, atoms[at - 1].style};
                next = at;
                break;
            }
            width += atom.advance;
            hasVisible = true;
        }
        if (i == atoms.size()) line.emptyStyle = atoms.empty() ? base : atoms.back().style;
        // Spaces that end a line are not shown and do not push alignment.
        while (line.end > line.begin && atoms[line.end - 1].kind == AtomKind::Space) --line.end;
        lines.push_back(line);
        if (i == atoms.size()) break;
        // A wrapped line's next line starts at its next word.
        pos = next;
        // After an explicit newline, leading spaces stay as an indent.
        if (atoms[next - 1].kind != AtomKind::Newline)
            while (pos < atoms.size() && atoms[pos].kind == AtomKind::Space) ++pos;
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view text, const TextLayoutSettings& settings) {
    const std::vector<TextSpan> spans = settings.richText
        ? ParseRichText(text, settings.style)
        : std::vector<TextSpan>{{std::string(text), settings.style}};
    const std::vector<Atom> atoms = ShapeSpans(font, spans);
    // BreakLines takes a width of 0 as no limit, so only newlines end lines.
    const float maxWidth = settings.wrap ? settings.size.x : 0.0f;
    const std::vector<LineRange> ranges = BreakLines(atoms, maxWidth, settings.style);

    TextLayout layout;
    struct LineMetrics {
        float ascender = 0, descender = 0, height = 0;
    };
    std::vector<LineMetrics> metrics;
    for (const LineRange& range : ranges) {
        TextLine line;
        LineMetrics m;
        // Mixed sizes share a line by taking the largest extent each way; descenders are negative
        // below the baseline, hence the min. Line spacing scales only the distance between
        // baselines.
        const auto include = [&](const TextStyle& style) {
            const FontMetrics fm = font.Metrics(style.size, ToFontStyle(style));
            m.ascender = std::max(m.ascender, fm.ascender);
            m.descender = std::min(m.descender, fm.descender);
            m.height = std::max(m.height, fm.lineHeight * settings.lineSpacing);
        };
        if (range.begin == range.end) include(range.emptyStyle);
        for (std::size_t i = range.begin; i < range.end; ++i) {
            include(atoms[i].style);
            line.text += atoms[i].text;
            line.width += atoms[i].advance;
        }
        layout.lines.push_back(std::move(line));
        metrics.push_back(m);
    }

    // From the first line's ascender to the last line's descender, plus one step for each line
    // after the first: ascender 20, descender -5 and height 30 over three lines give 25 + 60 = 85.
    float height = metrics.front().ascender - metrics.back().descender;
    for (std::size_t k = 1; k < metrics.size(); ++k) height += metrics[k].height;
    float top = settings.size.y;
    // For a block 40 high in a box of 100, the top is at 70 here, at 100 for upper alignment and
    // at 40 for lower, which puts the block's bottom at 0.
    if (settings.vertical == VerticalAlign::Middle) top = settings.size.y - (settings.size.y - height) * 0.5f;
    else if (settings.vertical == VerticalAlign::Lower) top = height;

    float baseline = top - metrics.front().ascender;
    for (std::size_t k = 0; k < layout.lines.size(); ++k) {
        if (k > 0) baseline -= metrics[k].height;
        TextLine& line = layout.lines[k];
        // Only the stored copy is rounded; the running baseline keeps its fraction so that
        // rounding errors don't add up over many lines.
        line.baseline = std::round(baseline);
        // Negative for a line wider than the box: centred text then sticks out on both sides,
        // right-aligned text on the left.
        const float slack = settings.size.x - line.width;
        if (settings.horizontal == HorizontalAlign::Center) line.x = std::floor(slack * 0.5f);
        else if (settings.horizontal == HorizontalAlign::Right) line.x = slack;
        layout.extent.x = std::max(layout.extent.x, line.width);

        float pen = line.x;
        for (std::size_t i = ranges[k].begin; i < ranges[k].end; ++i) {
            const Atom& atom = atoms[i];
            for (const ShapedGlyph& shaped : atom.glyphs) {
                const GlyphImage image = font.Glyph(shaped.glyph, atom.style.size, ToFontStyle(atom.style));
                // A glyph without a picture has a negative page; it gets no quad, but the pen
                // still moves by its advance.
                if (image.page >= 0) {
                    // bearing.y reaches from the baseline up to the image's top, so subtracting
                    // the image height gives the lower corner. Corners snap to whole pixels while
                    // the pen keeps its fraction.
                    const Vec2 corner{std::round(pen + shaped.offset.x + image.bearing.x),
                                      std::round(line.baseline + shaped.offset.y + image.bearing.y - image.size.y)};
                    layout.glyphs.push_back({{corner, corner + image.size}, image.uv, image.page, atom.style.color});
                }
                pen += shaped.advance;
            }
        }
    }
    layout.extent.y = height;
    return layout;
}

}  // namespace orv
