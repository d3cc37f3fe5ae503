/*
 * Keeps one entry per content path and serves it from Get while its texture is large enough and
 * holds enough of the picture. Otherwise Get decodes the file, halves it, trims it if asked,
 * uploads it and stores the new entry over the old one. Get stamps entries with the current frame,
 * which ReleaseUnusedSince compares with the frame it is given. The device is held by reference
 * and must outlive the cache, whose destructor destroys textures through it.
 */
#include "engine/render/TextureCache.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageHalving.h"
#include "engine/render/TransparentTrim.h"

namespace orv {
namespace {

// How often a width x height picture can be halved and still cover `drawn` on both axes.
int HalvingsFor(int width, int height, Vec2 drawn) {
    if (!(drawn.x > 0) && !(drawn.y > 0)) return 0;
    int halvings = 0;
    for (int w = width, h = height; w > 1 || h > 1; ++halvings) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
        // Breaking skips the increment, so the halving that went too small is not counted: 100 x
        // 100 drawn at 30 x 30 passes at 50, fails at 25 and returns 1.
        if (w < std::ceil(drawn.x) || h < std::ceil(drawn.y)) break;
    }
    return halvings;
}

}  // namespace

TextureCache::TextureCache(RenderDevice& device, ImageDecoder decoder, TextureSettings settings)
    : device_(device), decoder_(std::move(decoder)), settings_(settings) {}

TextureCache::~TextureCache() { Clear(); }

const CachedTexture& TextureCache::Get(const std::string& path, Vec2 drawn, TextureCut cut) {
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        CachedTexture& entry = found->second;
        entry.lastUsed = frame_;
        const bool cutEnough = cut == TextureCut::TransparentBorder || entry.kept == Rect{};
        // A failed path has no handle and returns here, so it is not decoded again until Clear.
        // Fewer halvings mean a larger texture, which also serves smaller sizes.
        if (!entry.handle || (cutEnough && entry.halvings <= HalvingsFor(entry.width, entry.height, drawn)))
            return entry;
        // Loaded again larger, or whole: a picture once needed whole stays whole.
        if (entry.kept == Rect{}) cut = TextureCut::Whole;
    }
    CachedTexture entry;
    entry.lastUsed = frame_;
    bool halvedByDecoder = false;
    const HalvingChoice halvings = [&](int width, int height) {
        halvedByDecoder = true;
        entry.width = width;
        entry.height = height;
        return entry.halvings = HalvingsFor(width, height, drawn);
    };
    if (std::optional<Image> image = decoder_(path, halvings); image && !image->Empty()) {
        if (!halvedByDecoder) {
            halvings(image->width, image->height);
            for (int i = 0; i < entry.halvings; ++i) *image = HalveImage(*image);
        }
        // Trimming follows halving, so the margin it keeps is one texel of the uploaded size.
        if (cut == TextureCut::TransparentBorder) {
            TrimmedImage trimmed = TrimTransparentBorder(std::move(*image));
            *image = std::move(trimmed.image);
            entry.kept = trimmed.kept;
        }
        entry.handle = device_.CreateTexture(*image, settings_);
    } else {
        Log::Error("render: texture '", path, "' could not be loaded");
    }
    if (found == textures_.end()) return textures_.emplace(path, entry).first->second;
    if (found->second.handle) device_.DestroyTexture(found->second.handle);
    // Assigned in place, so references from earlier Gets see the new handle.
    return found->second = entry;
}

void TextureCache::ReleaseUnusedSince(std::uint64_t frame) {
    std::erase_if(textures_, [&](const auto& item) {
        const CachedTexture& entry = item.second;
        // Entries without a handle stay, since they keep a failed path from being decoded and
        // reported again.
        if (entry.lastUsed >= frame || !entry.handle) return false;
        device_.DestroyTexture(entry.handle);
        return true;
    });
}

void TextureCache::Clear() {
    for (auto& [path, entry] : textures_)
        if (entry.handle) device_.DestroyTexture(entry.handle);
    textures_.clear();
}

std::size_t TextureCache::liveTextures() const {
    std::size_t live = 0;
    for (const auto& [path, entry] : textures_) live += entry.handle ? 1 : 0;
    return live;
}

}  // namespace orv
