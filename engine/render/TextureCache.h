#pragma once
// Textures by content path: each path is decoded and uploaded once, on first use. A path that
// fails to decode is reported once and then reads as the null texture.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace orv {

// Turns a content path into pixels; empty when the file is missing or unreadable (the decoder
// logs why).
using ImageDecoder = std::function<std::optional<Image>(const std::string& path)>;

struct CachedTexture {
    TextureHandle handle;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    TextureCache(RenderDevice& device, ImageDecoder decoder, TextureSettings settings = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const CachedTexture& Get(const std::string& path);
    // Destroys every texture; later Gets decode again.
    void Clear();

private:
    RenderDevice& device_;
    ImageDecoder decoder_;
    TextureSettings settings_;
    std::unordered_map<std::string, CachedTexture> textures_;
};

}  // namespace orv
