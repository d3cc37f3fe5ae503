// Decoding pictures (PNG exactly is covered with the PNG writer): JPEG closely, and anything
// else refused with a log line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <stb_image_write.h>

#include "backends/image/ImageFile.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("orvanta-image-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(ImageFileTest, JpegDecodesCloseToTheOriginal) {
    const Image original = Image::Filled(16, 16, {0.8f, 0.4f, 0.2f, 1});
    const std::string path = (dir_ / "flat.jpg").string();
    // JPEG stores no alpha, so the original is opaque: a decoded alpha of 255 then matches it. A
    // flat colour at quality 95 keeps the loss within the 4 steps per byte allowed below.
    ASSERT_NE(stbi_write_jpg(path.c_str(), 16, 16, 4, original.pixels.data(), 95), 0);
    const std::optional<Image> decoded = LoadImageFile(path);
    ASSERT_TRUE(decoded);
    // Checked with ASSERT because the loop indexes the decoded bytes by the original's size.
    ASSERT_EQ(decoded->pixels.size(), original.pixels.size());
    for (std::size_t i = 0; i < original.pixels.size(); ++i)
        EXPECT_NEAR(decoded->pixels[i], original.pixels[i], 4) << "byte " << i;
}

TEST_F(ImageFileTest, HalvingWhileDecodingMatchesHalvingTheFullPicture) {
    Image original = Image::Filled(7, 5, {0.1f, 0.5f, 0.9f, 1});
    // The middle row's alpha runs 0, 30, up to 180, while the other rows stay opaque, so a halving
    // that ignored alpha would give other colours.
    for (int x = 0; x < 7; ++x) original.At(x, 2)[3] = static_cast<std::uint8_t>(30 * x);  // alpha weighs colours
    const std::string path = (dir_ / "odd.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 7, 5, 4, original.pixels.data(), 7 * 4), 0);
    for (int times : {0, 1, 3}) {
        SCOPED_TRACE(times);
        std::pair<int, int> asked;
        // The callback receives the size in the file and returns how many times to halve; 0 must
        // leave the picture as it was.
        const std::optional<Image> decoded = LoadImageFile(path, [&](int width, int height) {
            asked = {width, height};
            return times;
        });
        ASSERT_TRUE(decoded);
        EXPECT_EQ(asked, std::make_pair(7, 5)) << "the choice sees the file's full size";
        Image expected = original;
        for (int i = 0; i < times; ++i) expected = HalveImage(expected);
        EXPECT_EQ(decoded->width, expected.width);
        EXPECT_EQ(decoded->height, expected.height);
        EXPECT_EQ(decoded->pixels, expected.pixels);
    }
}

TEST_F(ImageFileTest, MissingOrCorruptFilesGiveNothingAndAnError) {
    EXPECT_FALSE(LoadImageFile((dir_ / "absent.png").string()));
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the next line reads them.
    std::ofstream((dir_ / "corrupt.png").string()) << "\x89PNG not really";
    EXPECT_FALSE(LoadImageFile((dir_ / "corrupt.png").string()));
    EXPECT_FALSE(DecodeImage({}, "nothing"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 3u);
}

TEST_F(ImageFileTest, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    const Image small = Image::Filled(4, 4, {1, 1, 1, 1});
    const std::string path = (dir_ / "huge.png").string();
    // The last argument is the row stride in bytes: 4 pixels of 4 bytes.
    ASSERT_NE(stbi_write_png(path.c_str(), 4, 4, 4, small.pixels.data(), 16), 0);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Width and height start at byte 16, after the 8-byte signature and the chunk's 4-byte length
    // and 4-byte type. Both are big-endian: 0x3e80 is 16000. The explicit length 8 is needed
    // because the literal starts with a zero byte.
    bytes.replace(16, 8, std::string("\x00\x00\x3e\x80\x00\x00\x3e\x80", 8));  // IHDR: 16000 x 16000 (1 GB of pixels)
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_FALSE(DecodeImage({data, bytes.size()}, "huge.png"));
    ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Error)[0].find("'huge.png' says it is 16000 x 16000 pixels"), std::string::npos)
        << Log::Texts(LogLevel::Error)[0];
}

}  // namespace
}  // namespace orv
