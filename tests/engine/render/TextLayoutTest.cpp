#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "tests/engine/render/FakeFont.h"

namespace orv {
namespace {

// FakeFont at size 10: 5 px per character (6 bold), ascender 8, descender -2, line height 12.5.
TextLayoutSettings Settings(float width, float height = 100) {
    TextLayoutSettings settings;
    settings.size = {width, height};
    settings.style.size = 10;
    return settings;
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines) texts.push_back(line.text);
    return texts;
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayout, WrapsAtSpacesAndInsideWordsThatCannotFit) {
    const WrapCase cases[] = {
        {"hello world", 60, {"hello world"}},
        {"hello world", 30, {"hello", "world"}},
        {"hello world", 0, {"hello world"}},                  // no width: no wrapping
        {"abcdefgh", 15, {"abc", "def", "gh"}},               // a word wider than the line
        {"a bcdefg", 20, {"a", "bcde", "fg"}},                // moves to its own line first
        {"안녕하세요 세계", 25, {"안녕하세요", "세계"}},       // Hangul wraps at spaces...
        {"안녕하세요 세계", 15, {"안녕하", "세요", "세계"}},   // ...and per syllable when it must
        {"one  two", 100, {"one  two"}},                       // inner spaces stay
        {"  ab", 100, {"  ab"}},                               // so do leading ones
        {"ab   ", 100, {"ab"}},                                // trailing ones do not count
        {"ab    cd", 20, {"ab", "cd"}},                        // nor do the ones at a wrap
        {"a\nb", 100, {"a", "b"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"a\n", 100, {"a", ""}},
        {"", 100, {""}},
        {"<b>ab</b> <color=red>cd</color>", 100, {"ab cd"}},  // tags are not text
    };
    for (const WrapCase& c : cases) {
        test::FakeFont font;
        EXPECT_EQ(LineTexts(LayoutText(font, c.text, Settings(c.width))), c.lines)
            << "'" << c.text << "' in " << c.width << " px";
    }
}

TEST(TextLayout, WrapOffKeepsOneLine) {
    test::FakeFont font;
    TextLayoutSettings settings = Settings(30);
    settings.wrap = false;
    EXPECT_EQ(LineTexts(LayoutText(font, "hello world", settings)), std::vector<std::string>{"hello world"});
}

TEST(TextLayout, RichTextOffShowsTags) {
    test::FakeFont font;
    TextLayoutSettings settings = Settings(200);
    settings.richText = false;
    EXPECT_EQ(LineTexts(LayoutText(font, "<b>x</b>", settings)), std::vector<std::string>{"<b>x</b>"});
}

TEST(TextLayout, BoldAndSizeChangeWidthsAndLineMetrics) {
    test::FakeFont font;
    const TextLayout bold = LayoutText(font, "<b>ab</b> cd", Settings(200));
    EXPECT_FLOAT_EQ(bold.lines[0].width, 12 + 5 + 10);

    // The taller second line sets its distance from the first (line height 25 at size 20).
    const TextLayout mixed = LayoutText(font, "a\n<size=20>B</size>", Settings(200, 50));
    ASSERT_EQ(mixed.lines.size(), 2u);
    EXPECT_FLOAT_EQ(mixed.lines[0].baseline, 42);
    EXPECT_FLOAT_EQ(mixed.lines[1].baseline, 17);
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    const char* text;
    std::vector<float> xs, baselines;
};

TEST(TextLayout, AlignsLinesInTheRectangle) {
    // Rectangle 100 x 50. One line "ab" is 10 wide and 10 tall (ascender 8, descender -2);
    // two lines are 22.5 tall.
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Upper, "ab", {0}, {42}},
        {HorizontalAlign::Center, VerticalAlign::Middle, "ab", {45}, {22}},
        {HorizontalAlign::Right, VerticalAlign::Lower, "ab", {90}, {2}},
        {HorizontalAlign::Right, VerticalAlign::Upper, "ab\nabcd", {90, 80}, {42, 30}},
        {HorizontalAlign::Center, VerticalAlign::Lower, "ab\nabcd", {45, 40}, {15, 2}},
    };
    for (const AlignCase& c : cases) {
        test::FakeFont font;
        TextLayoutSettings settings = Settings(100, 50);
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const TextLayout layout = LayoutText(font, c.text, settings);
        ASSERT_EQ(layout.lines.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            SCOPED_TRACE(std::string(c.text) + ", line " + std::to_string(i));
            EXPECT_FLOAT_EQ(layout.lines[i].x, c.xs[i]);
            EXPECT_FLOAT_EQ(layout.lines[i].baseline, c.baselines[i]);
        }
    }
}

TEST(TextLayout, GlyphQuadsSitOnTheBaselineWithTheirSpanColour) {
    test::FakeFont font;
    const TextLayout layout = LayoutText(font, "a <color=red>b</color>", Settings(100, 50));
    ASSERT_EQ(layout.glyphs.size(), 2u);  // the space draws nothing but still advances
    EXPECT_EQ(layout.glyphs[0].rect, (Rect{{0, 42}, {5, 49}}));
    EXPECT_EQ(layout.glyphs[1].rect, (Rect{{10, 42}, {15, 49}}));
    EXPECT_EQ(layout.glyphs[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(layout.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(layout.extent, (Vec2{15, 10}));
}

TEST(TextLayout, MalformedUtf8StillLaysOut) {
    test::FakeFont font;
    const TextLayout layout = LayoutText(font, "a\xff\xc3 b", Settings(100));
    EXPECT_EQ(layout.glyphs.size(), 4u);
}

}  // namespace
}  // namespace orv
