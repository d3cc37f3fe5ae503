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
#include "engine/render/ImageHalving.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"

namespace orv {

// Turns a content path into pixels; empty when the file is missing or unreadable (the decoder
// logs why). A decoder that can halve as it decodes asks `halvings` with the file's size and
// returns the picture halved that often, which keeps a large file from being held at full size
// twice; one that ignores it returns the full size and the cache halves it.
using ImageDecoder = std::function<std::optional<Image>(const std::string& path, const HalvingChoice& halvings)>;

// What of a picture its texture may leave out. A sprite draws its rectangle's kept part alone;
// pictures shown any other way (UI, meshes) are whole.
enum class TextureCut : std::uint8_t { Whole, TransparentBorder };

struct CachedTexture {
    TextureHandle handle;
    int width = 0;      // the picture's own size, in pixels
    int height = 0;
    int halvings = 0;   // how often the texture was halved from that size
    Rect kept{};        // the part of the picture the texture holds, in the picture's UVs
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

    // `drawn`: the size in screen pixels it is drawn at, or kFullSize. A picture first asked
    // for with its transparent border cut is loaded again whole when something needs it whole.
    const CachedTexture& Get(const std::string& path, Vec2 drawn = kFullSize, TextureCut cut = TextureCut::Whole);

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
