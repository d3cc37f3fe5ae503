#pragma once
// Textures by content path, shared by everything that draws the same file (across scenes too).
// Each path is decoded and uploaded on first use, at the size it is drawn: halved from the file
// as often as the largest size asked for allows, and loaded again larger when something draws
// it larger. A path that fails to decode is reported once and then reads as the null texture.
//
// Textures are released when their users are gone: ReleaseUnusedSince destroys the ones not
// drawn since a given frame (the renderer calls it shortly after a scene change), and
// ReleaseIdleSince does the same except for pictures prepared ahead (it calls it for pictures
// idle a while within a scene).
//
// With background loading started, pictures can be asked for before they are drawn
// (Prefetch): a worker decodes them and UploadLoaded turns a few into textures each frame. A
// picture drawn larger than its texture is then decoded larger on the worker while the smaller
// texture goes on showing; one drawn before its prefetch is done is taken over at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Vec.h"
#include "engine/render/ImageHalving.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureLoader.h"

namespace orv {

// Turns a content path into pixels; empty when the file is missing or unreadable (the decoder
// logs why). A decoder that can halve as it decodes asks `halvings` with the file's size and
// returns the picture halved that often, which keeps a large file from being held at full size
// twice; one that ignores it returns the full size and the cache halves it.
using ImageDecoder = std::function<std::optional<Image>(const std::string& path, const HalvingChoice& halvings)>;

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
    // The same, but pictures prepared ahead (Prefetch) stay: they wait for a moment that may
    // come late (a print found long after its scene opened) and must not be decoded then.
    void ReleaseIdleSince(std::uint64_t frame);
    // Destroys every texture (and drops what the worker prepared); later Gets decode again.
    void Clear();
    std::size_t liveTextures() const;

    // Decodes on a worker from now on: `decoder` must then be safe to call from any thread.
    void StartBackgroundLoading();
    bool backgroundLoading() const { return loader_ != nullptr; }
    // Has the worker prepare `path` for a draw of size `drawn`, unless its texture or a request
    // for it is already there. Without background loading it does nothing.
    void Prefetch(const std::string& path, Vec2 drawn, TextureCut cut = TextureCut::Whole);
    // Makes textures of the pictures the worker finished, about `bytes` of pixels of them (at
    // least one picture): call once a frame, before drawing.
    void UploadLoaded(std::size_t bytes);
    // Pictures asked for and not yet textures.
    bool Loading() const { return loader_ && loader_->Busy(); }
    // Waits for the worker and uploads everything it prepared.
    void AwaitLoads();

private:
    // Makes (or replaces) the entry of `path` from a prepared picture.
    CachedTexture& Install(const std::string& path, LoadedPicture picture);

    RenderDevice& device_;
    ImageDecoder decoder_;
    std::unique_ptr<TextureLoader> loader_;
    TextureSettings settings_;
    void Release(std::uint64_t frame, bool keepPreparedAhead);

    std::unordered_map<std::string, CachedTexture> textures_;
    std::unordered_set<std::string> preparedAhead_;  // paths asked for by Prefetch
    std::uint64_t frame_ = 0;
};

}  // namespace orv
