#pragma once
// Picture decoding (PNG, JPEG, BMP, PNM, ...) into RGBA8 Images: the one decoder every backend
// that reads picture files uses.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace orv {

// `name` only labels log lines. Empty, with the reason in the log, when the bytes are not a
// picture this decoder reads.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

std::optional<Image> LoadImageFile(const std::string& path);

}  // namespace orv
