/*
 * Round-trips a picture through WritePng and LoadImageFile, then checks which writes are refused.
 * SetUp makes a temp folder named with the process id and TearDown removes it with its contents.
 * SetUp also empties the log, since the refusal test counts error lines exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "backends/image/ImageFile.h"
#include "backends/headless/PngWriter.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        dir_ = std::filesystem::temp_directory_path() / ("orvanta-png-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(PngWriterTest, WrittenPicturesReadBackByteForByte) {
    Image image = Image::Filled(16, 8, {0, 0, 0, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = image.At(x, y);
            // With x up to 15 and y up to 7 these reach 240 and 224, so nothing wraps and each
            // pixel's colour differs.
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 32);
            p[3] = static_cast<std::uint8_t>(255 - x);  // alpha survives too
        }
    const std::string path = (dir_ / "gradient.png").string();
    ASSERT_TRUE(WritePng(path, image));
    const std::optional<Image> decoded = LoadImageFile(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST_F(PngWriterTest, EmptyImagesAndMissingFoldersFailWithAnError) {
    EXPECT_FALSE(WritePng((dir_ / "empty.png").string(), Image{}));
    EXPECT_FALSE(WritePng((dir_ / "no" / "such" / "folder.png").string(), Image::Filled(2, 2, {})));
    // Two refused writes, two error lines in total.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace orv
