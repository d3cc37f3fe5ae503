/*
 * Turns encoded picture bytes, from memory or a whole file read at once, into pixels. Each path
 * ends in DecodePixels, which checks the sizes, decodes through stb and hands over stb's own
 * buffer. DecodeImage asks for four channels and moves the result into an Image, halved as often
 * as the caller's choice says. Failures are logged where they occur and travel up as an empty
 * optional.
 */
#include "backends/image/ImageFile.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb_image.h>

#include "engine/diag/Log.h"

namespace orv {

namespace {

// An empty file gives an empty vector, not a failure; DecodePixels refuses it.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("image: cannot open '", path, "'");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<DecodedPixels> DecodePixels(std::span<const std::uint8_t> bytes, const std::string& name, int channels) {
    // stb takes the length as an int, so a larger size would not survive the casts below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("image: '", name, "' is empty or too large");
        return std::nullopt;
    }
    DecodedPixels decoded;
    int inFile = 0;
    // Reads only the header, before any pixels are allocated. When stb can't parse it, the check
    // is passed over and the load below fails with stb's reason.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decoded.width, &decoded.height, &inFile) &&
        (decoded.width > kMaxImageSide || decoded.height > kMaxImageSide)) {
        Log::Error("image: '", name, "' says it is ", decoded.width, " x ", decoded.height, " pixels, more than ",
                   kMaxImageSide, " a side: damaged");
        return std::nullopt;
    }
    decoded.data = {stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decoded.width, &decoded.height,
                                          &inFile, channels),
                    stbi_image_free};
    if (!decoded.data) {
        Log::Error("image: '", name, "' cannot be decoded (", stbi_failure_reason(), ")");
        return std::nullopt;
    }
    // The count asked for, which stb converted to; inFile holds the file's own count.
    decoded.channels = channels;
    return decoded;
}

std::optional<DecodedPixels> LoadPixelsFile(const std::string& path, int channels) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    return bytes ? DecodePixels(*bytes, path, channels) : std::nullopt;
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                 const HalvingChoice& halvings) {
    std::optional<DecodedPixels> decoded = DecodePixels(bytes, name, 4);
    if (!decoded) return std::nullopt;
    const int width = decoded->width, height = decoded->height;
    const std::uint8_t* pixels = decoded->data.get();
    // The first halving reads stb's buffer directly: a picture drawn small never exists twice at
    // full size.
    const int times = halvings ? halvings(width, height) : 0;
    Image image;
    if (times > 0) {
        image = HalveImage(pixels, width, height);
    } else {
        image.width = width;
        image.height = height;
        image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    }
    // Frees the full-size buffer before further halvings; pixels dangles from here on.
    decoded->data.reset();
    // Starts at 1 because the first halving is done: times = 3 leaves two.
    for (int i = 1; i < times; ++i) image = HalveImage(image);
    return image;
}

std::optional<Image> LoadImageFile(const std::string& path, const HalvingChoice& halvings) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    return bytes ? DecodeImage(*bytes, path, halvings) : std::nullopt;
}

}  // namespace orv
