/*
 * Tests decoding pictures on a worker thread, first with a bare TextureLoader and then through a
 * TextureCache that has background loading started. The fixture's decoder paints a 1000 x 600
 * picture instead of reading a file, so the tests can count decodes per path and compare texture
 * sizes with known numbers. A path goes in by Prefetch or Get, is decoded, and ends as a texture
 * of the NullRenderDevice, whose live textures are counted. Where the worker is held in
 * "Textures/held.png", `release` must be set before a call that waits for that picture, or the
 * test would hang.
 */
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>

#include "engine/diag/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureLoader.h"

namespace orv {
namespace {

// A decoder that may run on the worker: it counts decodes per path, and holds "Textures/held.png"
// until `release` is set, so a test knows the worker is busy with it.
class BackgroundDecoding : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Takes the same lock as the decoder, which may be writing the map on the worker. A path that
    // was not decoded is inserted here with 0, so asking for it is fine.
    int Decodes(const std::string& path) {
        const std::lock_guard lock(mutex);
        return decodes[path];
    }

    NullRenderDevice device;
    std::mutex mutex;
    std::map<std::string, int> decodes;
    std::promise<void> release;
    // Built from `release`, so it has to stay declared after it: members are initialised in that
    // order.
    std::shared_future<void> released = release.get_future().share();
    ImageDecoder decoder = [this](const std::string& path, const HalvingChoice&) -> std::optional<Image> {
        // Waits before taking the mutex; waiting with it held would block Decodes() on the main
        // thread.
        if (path == "Textures/held.png") released.wait();
        const std::lock_guard lock(mutex);
        ++decodes[path];
        return Image::Filled(1000, 600, {0.2f, 0.4f, 0.6f, 1});
    };
};

TEST_F(BackgroundDecoding, FinishedPicturesAreTakenInRequestOrderAboutABudgetAtATime) {
    TextureLoader loader([](const TextureRequest& request) {
        LoadedPicture picture;
        // At 4 bytes a pixel "big" is 100 x 10 x 4 = 4000 bytes and each small picture 400.
        picture.image = Image::Filled(request.path == "big" ? 100 : 10, 10, {});
        return picture;
    });
    for (const char* path : {"small1", "big", "small2", "small3"}) loader.Queue({path});
    loader.Await();
    const auto names = [](const auto& taken) {
        std::string out;
        for (const auto& [request, picture] : taken) out += request.path + " ";
        return out;
    };
    // 400 fits in 500, but 400 + 4000 does not. The small pictures behind "big" would fit no
    // better: taking stops there, so that request order holds.
    EXPECT_EQ(names(loader.TakeFinished(500)), "small1 ") << "400 bytes, and the next would pass the budget";
    EXPECT_EQ(names(loader.TakeFinished(100)), "big ") << "at least one picture, however large";
    // Nothing is left to decode, but pictures not yet taken still count as busy.
    EXPECT_TRUE(loader.Busy());
    EXPECT_EQ(names(loader.TakeFinished(1 << 20)), "small2 small3 ");
    EXPECT_FALSE(loader.Busy());
}

TEST_F(BackgroundDecoding, PrefetchedPicturesBecomeTexturesWithoutDecodingOnTheMainThread) {
    TextureCache cache(device, decoder);
    cache.StartBackgroundLoading();
    cache.Prefetch("Textures/a.png", {120, 70});
    cache.Prefetch("Textures/a.png", {120, 70});  // asked twice, prepared once
    EXPECT_TRUE(cache.Loading());
    cache.AwaitLoads();
    EXPECT_FALSE(cache.Loading());
    EXPECT_EQ(device.LiveTextures(), 1u);
    const CachedTexture& texture = cache.Get("Textures/a.png", {120, 70});
    // The decoder returns 1000 x 600 whatever is asked. Halved three times that is 125 x 75, the
    // last size still covering 120 x 70; a fourth halving would be too small.
    EXPECT_EQ(device.TextureSize(texture.handle), std::make_pair(125, 75));
    EXPECT_EQ(Decodes("Textures/a.png"), 1);
    cache.Prefetch("Textures/a.png", {100, 60});  // its texture serves that: nothing to do
    EXPECT_FALSE(cache.Loading());
}

TEST_F(BackgroundDecoding, APictureDrawnBeforeItsPrefetchIsDoneIsTakenOverNotDecodedTwice) {
    TextureCache cache(device, decoder);
    cache.StartBackgroundLoading();
    cache.Prefetch("Textures/held.png", {120, 70});  // the worker waits in this one
    cache.Prefetch("Textures/queued.png", {120, 70});
    // The worker is held, so this must return without waiting for it: `release` is set further
    // down.
    EXPECT_TRUE(cache.Get("Textures/queued.png", {120, 70}).handle) << "still queued: decoded at once";
    EXPECT_EQ(Decodes("Textures/queued.png"), 1);
    release.set_value();
    EXPECT_TRUE(cache.Get("Textures/held.png", {120, 70}).handle) << "in work: waited for";
    cache.AwaitLoads();
    EXPECT_EQ(Decodes("Textures/held.png"), 1);
    // Still 1 after the worker has gone on, so it skipped the request that Get had taken over.
    EXPECT_EQ(Decodes("Textures/queued.png"), 1);
    EXPECT_EQ(device.LiveTextures(), 2u);
}

TEST_F(BackgroundDecoding, ATextureDrawnLargerShowsOnUntilItsLargerPictureIsReady) {
    TextureCache cache(device, decoder);
    cache.StartBackgroundLoading();
    const TextureHandle small = cache.Get("Textures/a.png", {120, 70}).handle;  // nothing prepared: decoded now
    // 900 x 500 needs the full 1000 x 600, as half of it is 500 x 300. Get returns the smaller
    // texture meanwhile instead of blocking.
    const CachedTexture& drawnLarger = cache.Get("Textures/a.png", {900, 500});
    EXPECT_EQ(drawnLarger.handle, small);
    EXPECT_EQ(device.TextureSize(drawnLarger.handle), std::make_pair(125, 75));
    cache.AwaitLoads();
    const CachedTexture& larger = cache.Get("Textures/a.png", {900, 500});
    EXPECT_EQ(device.TextureSize(larger.handle), std::make_pair(1000, 600));
    EXPECT_EQ(Decodes("Textures/a.png"), 2);
    EXPECT_EQ(device.LiveTextures(), 1u) << "the larger texture replaced the smaller";
}

TEST_F(BackgroundDecoding, ClearDropsWhatTheWorkerPrepared) {
    TextureCache cache(device, decoder);
    cache.StartBackgroundLoading();
    cache.Prefetch("Textures/held.png", {120, 70});
    cache.Prefetch("Textures/b.png", {120, 70});
    // Called while held.png is unreleased, so Clear must not wait for the worker. Later that
    // picture may still finish decoding, but it must not become a texture.
    cache.Clear();
    release.set_value();
    cache.AwaitLoads();
    EXPECT_EQ(device.LiveTextures(), 0u);
    EXPECT_EQ(Decodes("Textures/b.png"), 0);
}

}  // namespace
}  // namespace orv
