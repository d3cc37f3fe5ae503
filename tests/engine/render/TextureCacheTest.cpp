/*
 * Checks how long a decoded picture is reused and what makes the cache decode or release it. Paths
 * go through a decoder that counts its calls, and the results are uploaded to a device that counts
 * its live textures; those two counts carry most of the checks. A loaded texture serves until a
 * draw needs a larger one or the part that was cut away, or until it is released. Releasing works
 * on frame numbers: BeginFrame starts a new frame, Get marks a texture as used in it, and the
 * release calls compare against a number taken from frame().
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/diag/Log.h"
#include "engine/render/ImageHalving.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureCache.h"

namespace orv {
namespace {

// Supplies the device and the counting decoder; each test makes its own cache as a local, so the
// cache is destroyed before the device and the counts it uses.
class TextureCacheTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so errors left by an earlier test would spoil the
    // counts of reported failures.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }

    NullRenderDevice device;
    std::map<std::string, int> decodes;
    // One path fails by returning nullopt; any other gives a 4 x 2 picture. The count goes up
    // before the failure check, so failed attempts are counted as well.
    ImageDecoder decoder = [this](const std::string& path, const HalvingChoice&) -> std::optional<Image> {
        ++decodes[path];
        if (path == "Textures/missing.png") return std::nullopt;
        return Image::Filled(4, 2, {});
    };
};

TEST_F(TextureCacheTest, DecodesEachPathOnce) {
    TextureCache cache(device, decoder);
    const CachedTexture first = cache.Get("Textures/a.png");
    const CachedTexture again = cache.Get("Textures/a.png");
    const CachedTexture other = cache.Get("Textures/b.png");
    EXPECT_TRUE(first.handle);
    EXPECT_EQ(first.handle, again.handle);
    EXPECT_NE(first.handle, other.handle);
    EXPECT_EQ(first.width, 4);
    EXPECT_EQ(first.height, 2);
    EXPECT_EQ(decodes["Textures/a.png"], 1);
    EXPECT_EQ(device.LiveTextures(), 2u);
}

// The failure itself is remembered: the second Get neither decodes nor logs again, and it returns
// an empty handle as the first did. Otherwise a missing file would be retried on each draw.
TEST_F(TextureCacheTest, AFailedPathIsReportedOnceAndDrawsAsNoTexture) {
    TextureCache cache(device, decoder);
    EXPECT_FALSE(cache.Get("Textures/missing.png").handle);
    EXPECT_FALSE(cache.Get("Textures/missing.png").handle);
    EXPECT_EQ(decodes["Textures/missing.png"], 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("Textures/missing.png"));
}

TEST_F(TextureCacheTest, ClearAndDestructionReleaseTextures) {
    {
        TextureCache cache(device, decoder);
        cache.Get("Textures/a.png");
        cache.Clear();
        EXPECT_EQ(device.LiveTextures(), 0u);
        // Clear also forgets the path, so this decodes a second time and leaves a live texture for
        // the destructor to release at the closing brace.
        cache.Get("Textures/a.png");
        EXPECT_EQ(decodes["Textures/a.png"], 2);
    }
    EXPECT_EQ(device.LiveTextures(), 0u);
}

TEST(TextureSizes, ATextureIsUploadedAtTheSizeItIsDrawnAndAgainWhenDrawnLarger) {
    NullRenderDevice device;
    int decodes = 0;
    // The picture halves to 500 x 300, 250 x 150 and 125 x 75. The cache picks the smallest that
    // covers the drawn size in both directions and adds no margin of its own.
    TextureCache cache(device, [&](const std::string&, const HalvingChoice&) -> std::optional<Image> {
        ++decodes;
        return Image::Filled(1000, 600, {0.2f, 0.4f, 0.6f, 1});
    });
    struct Step {
        Vec2 drawn;
        std::pair<int, int> size;  // of the texture drawn
        bool reloads;
    };
    // The steps share one cache, so their order matters: 300 x 300 would need only 500 x 300 in a
    // new cache, but the full size loaded one step earlier already serves it.
    const Step steps[] = {
        {{120, 70}, {125, 75}, true},      // three halvings still cover it
        {{100, 40}, {125, 75}, false},     // smaller: the loaded one serves
        {{126, 75}, {250, 150}, true},     // one pixel wider than the loaded one: two halvings
        {{900, 10}, {1000, 600}, true},    // wider than one halving
        {{300, 300}, {1000, 600}, false},
        {{2000, 2000}, {1000, 600}, false},  // larger than the file: the file's size
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.drawn.x) + " x " + std::to_string(step.drawn.y));
        const int decodesBefore = decodes;
        const CachedTexture& texture = cache.Get("Textures/a.png", step.drawn);
        EXPECT_EQ(texture.width, 1000) << "the picture's own size, for its aspect";
        EXPECT_EQ(texture.height, 600);
        EXPECT_EQ(device.TextureSize(texture.handle), step.size);
        EXPECT_EQ(decodes - decodesBefore, step.reloads ? 1 : 0);
        EXPECT_EQ(device.LiveTextures(), 1u) << "a reload replaces the smaller texture";
    }
    EXPECT_EQ(cache.Get("Textures/a.png").halvings, 0) << "no size given: the full size";
}

TEST(TextureSizes, HalvingAveragesColoursByTheirAlpha) {
    // Three columns halve to two, rounding up. In the first pair only the opaque red pixel has
    // weight, so red stays 255 where a plain average would halve it; alpha is a plain average, 255
    // / 2 rounded to 128.
    Image image = Image::Filled(3, 1, {1, 0, 0, 1});
    image.At(1, 0)[3] = 0;  // a transparent pixel's colour must not bleed in
    image.At(1, 0)[0] = 0;
    const Image half = HalveImage(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0)[0], 255);
    EXPECT_EQ(half.At(0, 0)[3], 128);
    EXPECT_EQ(half.At(1, 0)[0], 255) << "the odd last column averages with itself";
    EXPECT_EQ(half.At(1, 0)[3], 255);
}

TEST_F(TextureCacheTest, TexturesNotDrawnSinceAFrameAreReleasedAndTheOthersStay) {
    TextureCache cache(device, decoder);
    cache.BeginFrame();
    const TextureHandle shared = cache.Get("Textures/shared.png").handle;
    cache.Get("Textures/old.png");
    cache.Get("Textures/missing.png");
    cache.BeginFrame();  // the next scene draws only the shared one
    // Must be read after BeginFrame and before the release, so that the Get below counts as use
    // within the new scene. Without that Get the shared texture would be released too.
    const std::uint64_t sceneStart = cache.frame();
    cache.Get("Textures/shared.png");
    cache.ReleaseUnusedSince(sceneStart);
    EXPECT_EQ(cache.liveTextures(), 1u);
    EXPECT_EQ(device.LiveTextures(), 1u);
    EXPECT_EQ(cache.Get("Textures/shared.png").handle, shared) << "kept, not reloaded";
    EXPECT_TRUE(cache.Get("Textures/old.png").handle) << "a released texture loads again when drawn";
    EXPECT_EQ(decodes["Textures/old.png"], 2);
    EXPECT_EQ(decodes["Textures/missing.png"], 1) << "a failed path stays reported, not retried";
}

// An idle picture goes, but not one prepared ahead for a moment still to come (a print found
// late), even when that moment has come and gone.
TEST_F(TextureCacheTest, IdleTexturesAreReleasedButThosePreparedAheadStay) {
    TextureCache cache(device, decoder);
    cache.StartBackgroundLoading();
    cache.BeginFrame();
    // The requested size equals the decoder's 4 x 2 picture, so the later Get calls without a size
    // find the full size loaded and cause no second decode.
    cache.Prefetch("Textures/found.png", {4, 2});
    cache.AwaitLoads();
    // This Get and the one for the button have no AwaitLoads after them, yet the counts below
    // include them: a picture with nothing loaded is expected at once even with background loading
    // on.
    cache.Get("Textures/notice.png");
    cache.Get("Textures/found.png");
    cache.BeginFrame();
    const std::uint64_t idleFrom = cache.frame();
    cache.Get("Textures/button.png");
    cache.ReleaseIdleSince(idleFrom);
    // What remains is the button, drawn in the current frame, and the found picture, last drawn
    // one frame earlier but prepared ahead. The notice was drawn in that same earlier frame and
    // goes.
    EXPECT_EQ(cache.liveTextures(), 2u);
    EXPECT_EQ(device.LiveTextures(), 2u);
    cache.Get("Textures/found.png");
    cache.Get("Textures/notice.png");
    EXPECT_EQ(decodes["Textures/found.png"], 1) << "kept, though not drawn since";
    EXPECT_EQ(decodes["Textures/notice.png"], 2) << "released, and decoded again when it shows again";
}

// A sprite's picture loses its transparent border; once something shows it whole it is loaded
// whole and stays so, for the sprite too, with no reload back and forth.
TEST(TextureCuts, APictureIsCutForSpritesAndWholeForEveryoneElse) {
    NullRenderDevice device;
    int decodes = 0;
    TextureCache cache(device, [&](const std::string&, const HalvingChoice&) -> std::optional<Image> {
        ++decodes;
        Image image = Image::Filled(8, 8, {0, 0, 0, 0});
        // Full size keeps columns and rows 1..4, the two pixels plus a margin of one: 4 x 4.
        // Halved to 4 x 4 both pixels fall into pixel (1, 1), and the margin makes that 3 x 3.
        image.At(2, 2)[3] = image.At(3, 3)[3] = 255;
        return image;
    });
    struct Step {
        TextureCut cut;
        Vec2 drawn;
        std::pair<int, int> size;
        bool reloads;
    };
    // The steps build on each other. The fourth asks for no more pixels than the third but needs
    // the border back, so it reloads; the fifth would accept a cut picture and takes the whole one
    // already loaded.
    const Step steps[] = {
        {TextureCut::TransparentBorder, {4, 4}, {3, 3}, true},   // halved to 4 x 4, then cut
        {TextureCut::TransparentBorder, {3, 3}, {3, 3}, false},
        {TextureCut::TransparentBorder, {8, 8}, {4, 4}, true},   // larger, still cut
        {TextureCut::Whole, {8, 8}, {8, 8}, true},
        {TextureCut::TransparentBorder, {8, 8}, {8, 8}, false},  // the whole one serves
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(&step - steps));
        const int decodesBefore = decodes;
        const CachedTexture& texture = cache.Get("Textures/a.png", step.drawn, step.cut);
        EXPECT_EQ(device.TextureSize(texture.handle), step.size);
        // kept is the default Rect{} exactly when nothing was cut, which is when the uploaded
        // width equals the halved width of the file. In the first step that is 3 against 8 >> 1 =
        // 4, so kept must differ from Rect{}.
        EXPECT_EQ(texture.kept == Rect{}, step.size.first == 8 >> texture.halvings);
        EXPECT_EQ(decodes - decodesBefore, step.reloads ? 1 : 0);
        EXPECT_EQ(device.LiveTextures(), 1u);
    }
}

}  // namespace
}  // namespace orv
