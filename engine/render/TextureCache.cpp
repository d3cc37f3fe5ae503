/*
 * Keeps one texture per content path, decoded at a size that covers what is drawn. Get answers
 * from the map when the entry is large enough and otherwise reloads, on the calling thread or,
 * once a loader exists, through its queue. Decoded pictures from either route pass through
 * Install, which creates the texture and replaces an older one. Entries are stamped with the frame
 * counter when used, and the release methods compare against those stamps.
 */
#include "engine/render/TextureCache.h"

#include <cmath>
#include <limits>

#include "engine/diag/Log.h"
#include "engine/render/ImageHalving.h"
#include "engine/render/TransparentTrim.h"

namespace orv {
namespace {

// How often a width x height picture can be halved and still cover `drawn` on both axes.
int HalvingsFor(int width, int height, Vec2 drawn) {
    // A size of zero on both axes asks for the full picture, so nothing is halved.
    if (!(drawn.x > 0) && !(drawn.y > 0)) return 0;
    int halvings = 0;
    // Sizes round up, as 5 becomes 3, and the loop ends at 1 x 1. A 1000 x 600 picture drawn at
    // 240 x 140 passes 500 x 300 and 250 x 150, then stops because 125 x 75 is too small: two
    // halvings.
    for (int w = width, h = height; w > 1 || h > 1; ++halvings) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
        if (w < std::ceil(drawn.x) || h < std::ceil(drawn.y)) break;
    }
    return halvings;
}

// Decodes `request.path`, halved as often as its drawn size allows, its border cut when asked.
LoadedPicture LoadForTexture(const ImageDecoder& decoder, const TextureRequest& request) {
    LoadedPicture picture;
    bool halvedByDecoder = false;
    // Records the file's size and the chosen halvings as a side effect. The flag shows whether the
    // decoder asked; if it did, its result is already halved and must not be halved again.
    const HalvingChoice halvings = [&](int width, int height) {
        halvedByDecoder = true;
        picture.width = width;
        picture.height = height;
        return picture.halvings = HalvingsFor(width, height, request.drawn);
    };
    picture.image = decoder(request.path, halvings);
    if (!picture.image || picture.image->Empty()) {
        picture.image.reset();
        return picture;
    }
    if (!halvedByDecoder) {
        halvings(picture.image->width, picture.image->height);
        for (int i = 0; i < picture.halvings; ++i) *picture.image = HalveImage(*picture.image);
    }
    // Cutting comes last and leaves width and height at the file's size, so later size checks
    // still compare the whole picture with the whole drawn rectangle.
    if (request.cut == TextureCut::TransparentBorder) {
        TrimmedImage trimmed = TrimTransparentBorder(std::move(*picture.image));
        *picture.image = std::move(trimmed.image);
        picture.kept = trimmed.kept;
    }
    return picture;
}

// Whether `entry` serves a draw of `drawn` pixels with `cut`: large enough, and whole when asked whole.
bool Serves(const CachedTexture& entry, Vec2 drawn, TextureCut cut) {
    // A picture that had no border to cut still has the full kept rectangle and so counts as
    // whole.
    const bool cutEnough = cut == TextureCut::TransparentBorder || entry.kept == Rect{};
    // Fewer halvings mean a larger texture. An entry of a 1000 x 600 picture halved twice serves a
    // width of 240, but not 300, which allows only one halving.
    return cutEnough && entry.halvings <= HalvingsFor(entry.width, entry.height, drawn);
}

}  // namespace

TextureCache::TextureCache(RenderDevice& device, ImageDecoder decoder, TextureSettings settings)
    : device_(device), decoder_(std::move(decoder)), settings_(settings) {}

TextureCache::~TextureCache() { Clear(); }

// The reference points into the map: a later reload changes the entry in place, and releasing or
// clearing ends it.
const CachedTexture& TextureCache::Get(const std::string& path, Vec2 drawn, TextureCut cut) {
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        CachedTexture& entry = found->second;
        entry.lastUsed = frame_;
        // A null handle marks a path that failed to load; returning it avoids decoding and logging
        // again at each draw.
        if (!entry.handle || Serves(entry, drawn, cut)) return entry;
        // Loaded again larger, or whole: a picture once needed whole stays whole.
        if (entry.kept == Rect{}) cut = TextureCut::Whole;
        if (loader_) {
            // The texture there goes on showing until the larger picture is ready.
            if (!loader_->Has(path)) loader_->Queue({path, drawn, cut});
            return entry;
        }
    } else if (loader_) {
        if (auto prepared = loader_->TakeNow(path)) {
            CachedTexture& entry = Install(path, std::move(prepared->second));
            // The prepared picture may be smaller than this draw needs, or cut when it is needed
            // whole; it is then decoded again at once below.
            if (!entry.handle || Serves(entry, drawn, cut)) return entry;
            if (entry.kept == Rect{}) cut = TextureCut::Whole;
        }
    }
    return Install(path, LoadForTexture(decoder_, {path, drawn, cut}));
}

// A picture without an image is stored too, with a null handle, so the failure is remembered.
CachedTexture& TextureCache::Install(const std::string& path, LoadedPicture picture) {
    CachedTexture entry;
    entry.lastUsed = frame_;
    entry.width = picture.width;
    entry.height = picture.height;
    entry.halvings = picture.halvings;
    entry.kept = picture.kept;
    if (picture.image) entry.handle = device_.CreateTexture(*picture.image, settings_);
    else Log::Error("render: texture '", path, "' could not be loaded");
    const auto found = textures_.find(path);
    if (found == textures_.end()) return textures_.emplace(path, entry).first->second;
    if (found->second.handle) device_.DestroyTexture(found->second.handle);
    // Assigned in place so references from Get stay valid, but copies of the old handle now name a
    // destroyed texture.
    return found->second = entry;
}

void TextureCache::StartBackgroundLoading() {
    if (!loader_)
        loader_ = std::make_unique<TextureLoader>(
            [decoder = decoder_](const TextureRequest& request) { return LoadForTexture(decoder, request); });
}

void TextureCache::Prefetch(const std::string& path, Vec2 drawn, TextureCut cut) {
    if (!loader_ || path.empty()) return;
    // Noted before the early returns, so a picture already loaded is also kept by
    // ReleaseIdleSince.
    preparedAhead_.insert(path);
    if (loader_->Has(path)) return;
    if (const auto found = textures_.find(path); found != textures_.end()) {
        if (!found->second.handle || Serves(found->second, drawn, cut)) return;
        if (found->second.kept == Rect{}) cut = TextureCut::Whole;
    }
    loader_->Queue({path, drawn, cut});
}

void TextureCache::UploadLoaded(std::size_t bytes) {
    if (!loader_) return;
    for (auto& [request, picture] : loader_->TakeFinished(bytes)) {
        // A texture drawn meanwhile that already serves the request stays.
        const auto found = textures_.find(request.path);
        // Skipping here also keeps a late, smaller picture from replacing a larger texture.
        if (found != textures_.end() && found->second.handle && Serves(found->second, request.drawn, request.cut))
            continue;
        Install(request.path, std::move(picture));
    }
}

void TextureCache::AwaitLoads() {
    if (!loader_) return;
    loader_->Await();
    UploadLoaded(std::numeric_limits<std::size_t>::max());
}

void TextureCache::ReleaseUnusedSince(std::uint64_t frame) { Release(frame, false); }

void TextureCache::ReleaseIdleSince(std::uint64_t frame) { Release(frame, true); }

void TextureCache::Release(std::uint64_t frame, bool keepPreparedAhead) {
    std::erase_if(textures_, [&](const auto& item) {
        const CachedTexture& entry = item.second;
        // With frame 100, an entry last used at 99 goes and one used at 100 stays. Failed entries
        // stay as well, or the next Get would decode and report them again.
        if (entry.lastUsed >= frame || !entry.handle) return false;
        if (keepPreparedAhead && preparedAhead_.contains(item.first)) return false;
        device_.DestroyTexture(entry.handle);
        preparedAhead_.erase(item.first);
        return true;
    });
}

void TextureCache::Clear() {
    // Cancelled first, so that pictures requested earlier do not refill the emptied map.
    if (loader_) loader_->Cancel();
    for (auto& [path, entry] : textures_)
        if (entry.handle) device_.DestroyTexture(entry.handle);
    textures_.clear();
    preparedAhead_.clear();
}

std::size_t TextureCache::liveTextures() const {
    std::size_t live = 0;
    // Failed paths have entries but no texture, so they are not counted.
    for (const auto& [path, entry] : textures_) live += entry.handle ? 1 : 0;
    return live;
}

}  // namespace orv
