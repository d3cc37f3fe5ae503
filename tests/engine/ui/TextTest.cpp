// Text layout through the UiSystem's font: wrapping, alignment, rich text, canvas scale.

#include <gtest/gtest.h>

#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace orv {
namespace {

// The fake font: every glyph advances half the font size; line height 1.25 of it.
class TextTest : public ::testing::Test {
public:
    Text& AddText(const std::string& content, Vec2 size) {
        Canvas& canvas = t.AddCanvas("Canvas");
        Text& text = t.AddRect("Text", canvas, {.size = size}).AddComponent<Text>();
        text.text = content;
        text.fontSize = 20;
        return text;
    }
    test::UiTestWorld t;
};

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines) texts.push_back(line.text);
    return texts;
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndAligns) {
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float x;         // each 50-wide line in the 80-wide rectangle
        // Of the first line in the 100-high rectangle: the block is 45 high (ascender 16,
        // one line of 25, descender 4), the first baseline 16 below its top.
        float baseline;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Upper, 0, 84},
        {HorizontalAlign::Center, VerticalAlign::Middle, 15, 57},  // 56.5, snapped to a pixel
        {HorizontalAlign::Right, VerticalAlign::Lower, 30, 29},
    };
    Text& text = AddText("hello world", {80, 100});
    for (const Case& c : cases) {
        text.horizontalAlignment = c.horizontal;
        text.verticalAlignment = c.vertical;
        const TextLayout* layout = text.Layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(LineTexts(*layout), (std::vector<std::string>{"hello", "world"}));
        EXPECT_FLOAT_EQ(layout->lines[0].x, c.x);
        EXPECT_FLOAT_EQ(layout->lines[1].x, c.x);
        EXPECT_FLOAT_EQ(layout->lines[0].baseline, c.baseline);
        EXPECT_FLOAT_EQ(layout->lines[0].baseline - layout->lines[1].baseline, 25);
    }
    text.wrap = false;
    EXPECT_EQ(LineTexts(*text.Layout()), (std::vector<std::string>{"hello world"}));
    text.lineSpacing = 2;
    text.wrap = true;
    const TextLayout& spaced = *text.Layout();
    EXPECT_FLOAT_EQ(spaced.lines[0].baseline - spaced.lines[1].baseline, 50);
}

TEST_F(TextTest, RichTextTagsStyleTheirSpansAndUnknownColoursStayAsText) {
    Text& text = AddText("<size=30><color=black>Seoul</color></size>, city", {1000, 100});
    text.color = {1, 1, 1, 1};
    const TextLayout& layout = *text.Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, "Seoul, city");
    EXPECT_FLOAT_EQ(layout.lines[0].width, 5 * 15 + 6 * 10);
    EXPECT_EQ(layout.glyphs.front().color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(layout.glyphs.back().color, (Color{1, 1, 1, 1}));

    Log::Clear();
    text.text = "<color=nope>x</color>";
    EXPECT_EQ(text.Layout()->lines[0].text, "<color=nope>x</color>");
    text.Layout();  // unchanged: not laid out or reported again
    EXPECT_EQ(Log::Texts(LogLevel::Warning),
              (std::vector<std::string>{"Text on 'Text': unknown colour 'nope' is shown as written"}));
}

TEST_F(TextTest, GlyphsAreScaledWithTheCanvas) {
    t->screen().width = 2560;
    t->screen().height = 1440;  // canvas scale 2
    Text& text = AddText("ab", {100, 40});
    text.horizontalAlignment = HorizontalAlign::Center;
    NullRenderDevice device;
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) { return std::nullopt; }};
    UiRenderer renderer{textures};
    DrawList frame;
    renderer.AddUi(t.world(), frame);
    ASSERT_EQ(frame.ui.size(), 1u);
    const auto& draw = std::get<UiTextDraw>(frame.ui[0]);
    EXPECT_EQ(draw.origin, (Vec2{1180, 680}));  // the rectangle's bottom-left: 200 x 80 pixels round the centre
    ASSERT_EQ(draw.glyphs.size(), 2u);
    // Laid out in canvas units ("ab" is 20 wide, centred at 40 of 100), then doubled.
    EXPECT_FLOAT_EQ(draw.glyphs[0].rect.min.x, 80);
    EXPECT_FLOAT_EQ(draw.glyphs[1].rect.min.x, 100);
    EXPECT_FLOAT_EQ(draw.glyphs[0].rect.max.x - draw.glyphs[0].rect.min.x, 20);
}

TEST(Text, WithoutAFontLayoutIsSkippedWithOneWarning) {
    test::UiTestWorld t;
    t.ui().SetFont(nullptr);
    Canvas& canvas = t.AddCanvas("Canvas");
    Text& a = t.AddRect("A", canvas).AddComponent<Text>();
    Text& b = t.AddRect("B", canvas).AddComponent<Text>();
    a.text = b.text = "words";
    NullRenderDevice device;
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) { return std::nullopt; }};
    UiRenderer renderer{textures};
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list;
        renderer.AddUi(t.world(), list);
        EXPECT_TRUE(list.ui.empty());
    }
    EXPECT_EQ(a.Layout(), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("UI: no font set (UiSystem::SetFont); texts are not laid out or drawn"));

    t.ui().SetFont(&t.font);
    ASSERT_NE(b.Layout(), nullptr);
    EXPECT_EQ(b.Layout()->lines.size(), 1u);
}

}  // namespace
}  // namespace orv
