#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureCache.h"

namespace orv {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }

    NullRenderDevice device;
    std::map<std::string, int> decodes;
    ImageDecoder decoder = [this](const std::string& path) -> std::optional<Image> {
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
        cache.Get("Textures/a.png");
        EXPECT_EQ(decodes["Textures/a.png"], 2);
    }
    EXPECT_EQ(device.LiveTextures(), 0u);
}

}  // namespace
}  // namespace orv
