#pragma once
// Minimal UTF-8 reading for text layout: code points with their byte offsets. Malformed bytes
// read as U+FFFD, one byte each, so any input can be laid out.

#include <cstddef>
#include <string_view>

namespace orv {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;  // bytes
};

// The code point starting at byte `offset` of `text` (offset < text.size()).
CodePoint DecodeUtf8(std::string_view text, std::size_t offset);

}  // namespace orv
