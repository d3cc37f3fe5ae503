#pragma once
// Rich-text markup: <size=N>, <color=name|#rrggbb|#rrggbbaa> and <b>, each closed by its own
// </tag> and nestable. Anything that is not a well-formed known tag, or a closing tag with
// nothing open, stays in the text as written; tags left open apply to the end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace orv {

struct TextStyle {
    float size = 24;  // pixels
    Color color{};
    bool bold = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

// Spans in order; neighbours with equal styles are merged, empty spans left out.
std::vector<TextSpan> ParseRichText(std::string_view markup, const TextStyle& base);

// "red", "white", ... (the common web colour names) or "#rrggbb" / "#rrggbbaa".
std::optional<Color> ParseColor(std::string_view text);

}  // namespace orv
