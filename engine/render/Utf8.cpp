/*
 * Reads the sequence length and top bits from the lead byte, then adds six bits from each
 * continuation byte: C3 A9 starts as 3 and becomes 0xE9.
 */
#include "engine/render/Utf8.h"

namespace orv {

CodePoint DecodeUtf8(std::string_view text, std::size_t offset) {
    constexpr CodePoint kInvalid{0xFFFD, 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07;
    else return kInvalid;
    if (offset + length > text.size()) return kInvalid;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return kInvalid;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes. It rejects overlong forms
    // such as C0 80, which would read as 0.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kInvalid;
    return {value, length};
}

}  // namespace orv
