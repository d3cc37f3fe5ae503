#pragma once
// Picture decoding (PNG, JPEG, BMP, PNM, ...) into RGBA8 Images: the one decoder every backend
// that reads picture files uses.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/ImageHalving.h"

namespace orv {

// Pictures wider or taller than this are refused before their pixels are allocated: a damaged
// header could otherwise ask for gigabytes. The content's largest picture is 2048 wide.
inline constexpr int kMaxImageSide = 8192;

// `name` only labels log lines. Empty, with the reason in the log, when the bytes are not a
// picture this decoder reads or are larger than kMaxImageSide. `halvings`, when given, is asked
// with the picture's full size how often to halve it (HalveImage) before it is returned.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                 const HalvingChoice& halvings = {});

std::optional<Image> LoadImageFile(const std::string& path, const HalvingChoice& halvings = {});

// A picture's pixels as the decoder leaves them: `channels` bytes a pixel, rows packed, in the
// decoder's own buffer, for a reader that converts them itself (no copy into an Image).
struct DecodedPixels {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<std::uint8_t, void (*)(void*)> data{nullptr, nullptr};
};

// `channels` 1 (gray), 2 (gray, alpha), 3 (RGB) or 4 (RGBA); refused as DecodeImage refuses.
std::optional<DecodedPixels> DecodePixels(std::span<const std::uint8_t> bytes, const std::string& name, int channels);
std::optional<DecodedPixels> LoadPixelsFile(const std::string& path, int channels);

}  // namespace orv
