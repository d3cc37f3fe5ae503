#pragma once
// Picture decoding (PNG, JPEG, BMP, PNM, ...) into RGBA8 Images: the one decoder every backend
// that reads picture files uses.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace orv {

// Pictures wider or taller than this are refused before their pixels are allocated: a damaged
// header could otherwise ask for gigabytes. The content's largest picture is 2048 wide.
inline constexpr int kMaxImageSide = 8192;

// `name` only labels log lines. Empty, with the reason in the log, when the bytes are not a
// picture this decoder reads or are larger than kMaxImageSide.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

std::optional<Image> LoadImageFile(const std::string& path);

}  // namespace orv
