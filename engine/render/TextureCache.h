#pragma once
// Textures by content path, shared by everything that draws the same file (across scenes too).
// Each path is decoded and uploaded on first use, at the size it is drawn: halved from the file
// as often as the largest size asked for allows, and loaded again larger when something draws
// it larger. A path that fails to decode is reported once and then reads as the null texture.
//
// Textures are released when their users are gone: ReleaseUnusedSince destroys the ones not
// drawn since a given frame (the renderer calls it shortly after a scene change).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/math/Vec.h"
#include "engine/render/RenderDevice.h"

namespace orv {

// Turns a content path into pixels; empty when the file is missing or unreadable (the decoder
// logs why).
using ImageDecoder = std::function<std::optional<Image>(const std::string& path)>;

struct CachedTexture {
    TextureHandle handle;
    int width = 0;      // the picture's own size, in pixels
    int height = 0;
    int halvings = 0;   // how often the texture was halved from that size
    std::uint64_t lastUsed = 0;  // the cache's frame at the last Get
};

class TextureCache {
public:
    // A drawn size of 0 x 0: the file's full size.
    static constexpr Vec2 kFullSize{0, 0};

    TextureCache(RenderDevice& device, ImageDecoder decoder, TextureSettings settings = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `drawn`: the size in screen pixels it is drawn at, or kFullSize.
    const CachedTexture& Get(const std::string& path, Vec2 drawn = kFullSize);

    // Counts frames for lastUsed; call once per rendered frame.
    void BeginFrame() { ++frame_; }
    std::uint64_t frame() const { return frame_; }
    // Destroys the textures not asked for since `frame`; they load again when next drawn.
    void ReleaseUnusedSince(std::uint64_t frame);
    // Destroys every texture; later Gets decode again.
    void Clear();
    std::size_t liveTextures() const;

private:
    RenderDevice& device_;
    ImageDecoder decoder_;
    TextureSettings settings_;
    std::unordered_map<std::string, CachedTexture> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace orv
