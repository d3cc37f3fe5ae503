/*
 * Lays out a UI text on demand and keeps the result for later calls. Layout gathers the public
 * fields through Settings, compares them, the string and the font with what the kept layout was
 * made from, and calls LayoutText on a difference. Callers can therefore write the fields
 * directly, with no change flag to set.
 */
#include "engine/ui/Text.h"

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace orv {
namespace {

// A setting added to Settings must be compared here too, or changing it would leave the old layout
// in use.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.size == b.size && a.style == b.style && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wrap == b.wrap && a.richText == b.richText && a.lineSpacing == b.lineSpacing;
}

// Colour tags the rich-text parser cannot read stay in the text as written; say which.
void ReportUnknownColors(const Text& text) {
    constexpr std::string_view open = "<color=";
    for (std::size_t at = text.text.find(open); at != std::string::npos; at = text.text.find(open, at + 1)) {
        // For "<color=red>" at 0, begin is 7 and end is 10, which leaves "red".
        const std::size_t begin = at + open.size();
        const std::size_t end = text.text.find('>', begin);
        // With no '>' after this tag, later tags have none either.
        if (end == std::string::npos) break;
        const std::string_view value = std::string_view(text.text).substr(begin, end - begin);
        if (!ParseColor(value))
            Log::Warning("Text on '", text.sceneObject().name(), "': unknown colour '", value, "' is shown as written");
    }
}

}  // namespace

void Text::Reflect(TypeBuilder<Text>& type) {
    ReflectGraphic(type);
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("horizontalAlignment", &Text::horizontalAlignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
}

TextLayoutSettings Text::Settings(Vec2 size) const {
    TextLayoutSettings settings;
    settings.size = size;
    settings.style = {fontSize, color, bold};
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wrap = wrap;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    return settings;
}

const TextLayout* Text::Layout(Vec2 size) {
    Font* font = world().system<UiSystem>().FontForLayout();
    if (!font) return nullptr;
    const TextLayoutSettings settings = Settings(size);
    if (font != cachedFont_ || text != cachedText_ || !SameSettings(settings, cachedSettings_)) {
        // Must run before cachedText_ is overwritten below. Comparing the text alone keeps a
        // resize from repeating the warnings.
        if (richText && text != cachedText_) ReportUnknownColors(*this);
        cached_ = LayoutText(*font, text, settings);
        cachedFont_ = font;
        cachedText_ = text;
        cachedSettings_ = settings;
    }
    // Points into this object, so a later call with another size changes what earlier callers
    // hold.
    return &cached_;
}

const TextLayout* Text::Layout() { return Layout(LayoutOf(transform()).size); }

}  // namespace orv
