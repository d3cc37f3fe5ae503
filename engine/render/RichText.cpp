/*
 * Turns markup into styled text spans in one pass from left to right. ParseRichText cuts the input
 * at angle brackets, ReadTag checks what stands between them, and OpenTags holds the sizes,
 * colours and bold count in force. Text is appended with the style of that moment, so the text
 * before a tag has to be appended before the tag is applied. A tag that either step turns down
 * goes into the output as ordinary text, so parsing has no failure result.
 */
#include "engine/render/RichText.h"

#include "engine/core/ParseFloat.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cstdint>

namespace orv {
namespace {

// A size tag asking for more than this is not well formed and stays in the text as written.
constexpr float kMaxSize = 512;

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Packed with red in the top byte and alpha in the lowest: orange, 0xffa500ff, is red 255, green
// 165, blue 0, alpha 255.
constexpr std::array kNamedColors{
    NamedColor{"aqua", 0x00ffffff},      NamedColor{"black", 0x000000ff},   NamedColor{"blue", 0x0000ffff},
    NamedColor{"brown", 0xa52a2aff},     NamedColor{"cyan", 0x00ffffff},    NamedColor{"darkblue", 0x0000a0ff},
    NamedColor{"fuchsia", 0xff00ffff},   NamedColor{"green", 0x008000ff},   NamedColor{"grey", 0x808080ff},
    NamedColor{"gray", 0x808080ff},      NamedColor{"lightblue", 0xadd8e6ff}, NamedColor{"lime", 0x00ff00ff},
    NamedColor{"magenta", 0xff00ffff},   NamedColor{"maroon", 0x800000ff},  NamedColor{"navy", 0x000080ff},
    NamedColor{"olive", 0x808000ff},     NamedColor{"orange", 0xffa500ff},  NamedColor{"purple", 0x800080ff},
    NamedColor{"red", 0xff0000ff},       NamedColor{"silver", 0xc0c0c0ff},  NamedColor{"teal", 0x008080ff},
    NamedColor{"white", 0xffffffff},     NamedColor{"yellow", 0xffff00ff},
};

Color FromRgba(std::uint32_t rgba) {
    const auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which bytes of non-ASCII text
    // can be where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<float> ParseSize(std::string_view text) {
    const std::optional<float> size = ParseFloat(text);
    // Written as a negated comparison so that NaN fails it too, along with zero and negative
    // sizes.
    if (!size || !(*size > 0) || *size > kMaxSize) return std::nullopt;
    return size;
}

enum class TagKind { Size, Color, Bold };

struct Tag {
    TagKind kind;
    bool closing = false;
    float size = 0;  // for an opening <size>
    Color color{};   // for an opening <color>
};

// Reads the tag in `body` (the text between '<' and '>'); empty when it is not a well-formed tag.
std::optional<Tag> ReadTag(std::string_view body) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    // "size=32" splits into the name "size" and the value "32". Without '=' the position is npos
    // and the name is the whole body. Nothing is trimmed, so "size =32" has the name "size " and
    // matches no kind.
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? body.substr(equals + 1) : std::string_view{};

    std::optional<TagKind> kind;
    if (EqualsIgnoringCase(name, "size")) kind = TagKind::Size;
    else if (EqualsIgnoringCase(name, "color")) kind = TagKind::Color;
    else if (EqualsIgnoringCase(name, "b")) kind = TagKind::Bold;
    if (!kind) return std::nullopt;
    Tag tag{*kind, closing};
    // Closing tags and bold carry no value, so "/size=3" and "b=1" are not well formed.
    if (closing || *kind == TagKind::Bold) return hasValue ? std::nullopt : std::optional<Tag>{tag};

    if (!hasValue) return std::nullopt;
    if (*kind == TagKind::Size) {
        const std::optional<float> size = ParseSize(value);
        if (!size) return std::nullopt;
        tag.size = *size;
    } else {
        const std::optional<Color> color = ParseColor(value);
        if (!color) return std::nullopt;
        tag.color = *color;
    }
    return tag;
}

// Each kind of tag nests on its own: </b> ends the innermost <b> whatever opened after it.
struct OpenTags {
    std::vector<float> sizes;
    std::vector<Color> colors;
    int bold = 0;

    // False means a closing tag had nothing of its kind to close; the state is then unchanged and
    // the caller keeps the tag as text.
    bool Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Size: return Change(sizes, tag.closing, tag.size);
            case TagKind::Color: return Change(colors, tag.closing, tag.color);
            case TagKind::Bold:
                if (tag.closing && bold == 0) return false;
                bold += tag.closing ? -1 : 1;
                return true;
        }
        return false;
    }

    // The innermost open size and colour win, with the base style below them. Bold only adds: no
    // tag can make text regular when the base is bold.
    TextStyle Style(const TextStyle& base) const {
        return {sizes.empty() ? base.size : sizes.back(), colors.empty() ? base.color : colors.back(),
                base.bold || bold > 0};
    }

private:
    template <typename T>
    static bool Change(std::vector<T>& stack, bool closing, const T& value) {
        if (!closing) stack.push_back(value);
        else if (stack.empty()) return false;
        else stack.pop_back();
        return true;
    }
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // from_chars stops without an error at the first character that is no hex digit, as at the
        // 'g' of "12g456", so the end position has to be checked too. Eight digits just fill 32
        // bits, so the value can't overflow.
        if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
        // Six digits get an opaque alpha byte: "#ff8000" is read as 0xff8000 and becomes
        // 0xff8000ff.
        return FromRgba(hex.size() == 6 ? (value << 8) | 0xff : value);
    }
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoringCase(named.name, text)) return FromRgba(named.rgba);
    return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view markup, const TextStyle& base) {
    std::vector<TextSpan> spans;
    OpenTags open;
    // Merging by equal style also rejoins text around a tag that changed nothing, such as a size
    // tag repeating the current size.
    const auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const TextStyle style = open.Style(base);
        if (!spans.empty() && spans.back().style == style) spans.back().text += text;
        else spans.push_back({std::string(text), style});
    };

    std::size_t pos = 0;
    while (pos < markup.size()) {
        const std::size_t lt = markup.find('<', pos);
        if (lt == std::string_view::npos) {
            append(markup.substr(pos));
            break;
        }
        append(markup.substr(pos, lt - pos));
        // A '<' with no '>' before the next '<' (or the end) is plain text.
        const std::size_t gt = markup.find_first_of("<>", lt + 1);
        if (gt == std::string_view::npos || markup[gt] == '<') {
            // Resumes at the second '<', not after it, since that one may open a real tag. In "a <
            // b " followed by a bold tag, "< b " is kept as text and the bold tag is still read.
            pos = gt == std::string_view::npos ? markup.size() : gt;
            append(markup.substr(lt, pos - lt));
            continue;
        }
        const std::optional<Tag> tag = ReadTag(markup.substr(lt + 1, gt - lt - 1));
        // Apply runs only for a tag that ReadTag accepted. In both failing cases the text kept
        // includes the two brackets.
        if (!tag || !open.Apply(*tag)) append(markup.substr(lt, gt - lt + 1));
        pos = gt + 1;
    }
    return spans;
}

}  // namespace orv
