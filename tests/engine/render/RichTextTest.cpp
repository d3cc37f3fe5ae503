/*
 * Checks how markup text is split into styled spans. Each case pairs a markup string with the
 * spans it should give, and one parameterised test parses the string over a fixed base style and
 * compares text, size, colour and boldness span by span. The cases come in two suites that share
 * this test: well-formed tags, which change the style and vanish from the text, and malformed
 * ones, which stay in the text as written.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/render/RichText.h"

namespace orv {
namespace {

// The same values as the defaults in Expected, so a case spells out only what its tags change. The
// two must be changed together.
const TextStyle kBase{20, {1, 1, 1, 1}, false};
const Color kRed{1, 0, 0, 1};

struct Expected {
    std::string text;
    float size = 20;
    Color color{1, 1, 1, 1};
    bool bold = false;
};

struct Case {
    const char* name;
    std::string markup;
    std::vector<Expected> spans;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoStyledSpans) {
    const Case& c = GetParam();
    const std::vector<TextSpan> spans = ParseRichText(c.markup, kBase);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE("span " + std::to_string(i));
        EXPECT_EQ(spans[i].text, c.spans[i].text);
        EXPECT_EQ(spans[i].style.size, c.spans[i].size);
        EXPECT_EQ(spans[i].style.color, c.spans[i].color);
        EXPECT_EQ(spans[i].style.bold, c.spans[i].bold);
    }
}

const Color kWhite{1, 1, 1, 1};

// GoogleTest accepts only letters, digits and underscores in parameter names, so spaces become
// underscores: "hex with alpha" runs as hex_with_alpha. Names must stay distinct within a suite
// after this. The cast is needed because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A closing tag ends the innermost open tag of its own kind, whatever else is open: in "kinds nest
// separately" the </b> ends the bold while the red runs on to c.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", "안녕하세요", {{"안녕하세요"}}},
        Case{"empty", "", {}},
        Case{"bold", "a<b>b</b>c", {{"a"}, {"b", 20, kWhite, true}, {"c"}}},
        Case{"size", "<size=40>big</size>", {{"big", 40}}},
        Case{"decimal size", "<size=12.5>x</size>", {{"x", 12.5f}}},
        Case{"named colour", "<color=red>x</color>y", {{"x", 20, kRed}, {"y"}}},
        Case{"colour case", "<COLOR=Red>x</color>", {{"x", 20, kRed}}},
        Case{"hex colour", "<color=#ff0000>x</color>", {{"x", 20, kRed}}},
        Case{"hex with alpha", "<color=#00ff0080>x</color>", {{"x", 20, {0, 1, 0, 128 / 255.0f}}}},
        Case{"nested", "<size=30><color=red>a<b>b</b></color>c</size>",
             {{"a", 30, kRed}, {"b", 30, kRed, true}, {"c", 30}}},
        Case{"inner size closes back to outer", "<size=30>a<size=10>b</size>c</size>",
             {{"a", 30}, {"b", 10}, {"c", 30}}},
        Case{"kinds nest separately", "<b>a<color=red>b</b>c</color>",
             {{"a", 20, kWhite, true}, {"b", 20, kRed, true}, {"c", 20, kRed}}},
        Case{"unclosed applies to the end", "a<b>b", {{"a"}, {"b", 20, kWhite, true}}},
        Case{"equal neighbours merge", "<b>a</b><b>b</b>", {{"ab", 20, kWhite, true}}}),
    CaseName);

// A rejected tag leaves the style as it was and joins the text around it in one span. In "closing
// with value" the bad closing tag does not end the bold, so x and the tag itself are both bold.
INSTANTIATE_TEST_SUITE_P(
    MalformedShownAsText, RichTextCases,
    ::testing::Values(Case{"unknown tag", "<i>x</i>", {{"<i>x</i>"}}},
                      Case{"stray closing", "a</b>", {{"a</b>"}}},
                      Case{"unterminated", "a<b", {{"a<b"}}},
                      Case{"lone brackets", "1 < 2 > 0", {{"1 < 2 > 0"}}},
                      Case{"bracket before tag", "<<b>x</b>", {{"<"}, {"x", 20, kWhite, true}}},
                      Case{"size without value", "<size>x", {{"<size>x"}}},
                      Case{"size not a number", "<size=big>x", {{"<size=big>x"}}},
                      Case{"size zero", "<size=0>x", {{"<size=0>x"}}},
                      Case{"size negative", "<size=-5>x", {{"<size=-5>x"}}},
                      Case{"size trailing junk", "<size=12px>x", {{"<size=12px>x"}}},
                      Case{"unknown colour", "<color=sparkly>x", {{"<color=sparkly>x"}}},
                      Case{"short hex", "<color=#f00>x", {{"<color=#f00>x"}}},
                      Case{"bad hex digit", "<color=#ff00zz>x", {{"<color=#ff00zz>x"}}},
                      Case{"bold with value", "<b=1>x", {{"<b=1>x"}}},
                      Case{"closing with value", "<b>x</b=1>", {{"x</b=1>", 20, kWhite, true}}}),
    CaseName);

}  // namespace
}  // namespace orv
