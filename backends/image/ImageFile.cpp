#include "backends/image/ImageFile.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb_image.h>

#include "engine/core/Log.h"

namespace orv {

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("image: '", name, "' is empty or too large");
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) &&
        (width > kMaxImageSide || height > kMaxImageSide)) {
        Log::Error("image: '", name, "' says it is ", width, " x ", height, " pixels, more than ", kMaxImageSide,
                   " a side: damaged");
        return std::nullopt;
    }
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("image: '", name, "' cannot be decoded (", stbi_failure_reason(), ")");
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<Image> LoadImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("image: cannot open '", path, "'");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeImage(bytes, path);
}

}  // namespace orv
