#pragma once
// A text in a UI rectangle, with the rich-text tags <size=N>, <color=name|#rrggbb> and <b>
// (see engine/render/RichText.h), wrapped at the rectangle's width and aligned in it. Sizes
// are canvas units. Layout goes through the Font that the world's UiSystem holds, so headless
// and on-screen runs measure alike; it is redone only when the text, a setting, the rectangle
// or the font changes. Tags that do not parse stay in the text as written; an unknown colour
// name is also reported in the log when the text is laid out.

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace orv {

class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& type);

    // The layout of the text in a rectangle of `size`; nullptr when the UiSystem has no font.
    const TextLayout* Layout(Vec2 size);
    // The layout in this object's own rectangle.
    const TextLayout* Layout();
    // The font of the last layout (nullptr before one).
    Font* layoutFont() const { return cachedFont_; }

    std::string text;
    float fontSize = 24;
    bool bold = false;
    HorizontalAlign horizontalAlignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Upper;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;

private:
    TextLayoutSettings Settings(Vec2 size) const;

    Font* cachedFont_ = nullptr;
    std::string cachedText_;
    TextLayoutSettings cachedSettings_;
    TextLayout cached_;
};

}  // namespace orv
