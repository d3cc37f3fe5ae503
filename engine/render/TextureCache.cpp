#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace orv {

TextureCache::TextureCache(RenderDevice& device, ImageDecoder decoder, TextureSettings settings)
    : device_(device), decoder_(std::move(decoder)), settings_(settings) {}

TextureCache::~TextureCache() { Clear(); }

const CachedTexture& TextureCache::Get(const std::string& path) {
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;
    CachedTexture entry;
    if (std::optional<Image> image = decoder_(path); image && !image->Empty()) {
        entry = {device_.CreateTexture(*image, settings_), image->width, image->height};
    } else {
        Log::Error("render: texture '", path, "' could not be loaded");
    }
    return textures_.emplace(path, entry).first->second;
}

void TextureCache::Clear() {
    for (auto& [path, entry] : textures_)
        if (entry.handle) device_.DestroyTexture(entry.handle);
    textures_.clear();
}

}  // namespace orv
