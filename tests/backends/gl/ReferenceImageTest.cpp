// The fixture scene drawn offscreen must match the stored reference picture. PSNR above 35 dB
// lets driver rounding through while a missing draw, a flipped texture or broken text fails.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backends/image/ImageFile.h"
#include "backends/headless/HeadlessDisplay.h"
#include "backends/headless/PngWriter.h"
#include "tests/backends/gl/RenderFixture.h"

namespace orv {
namespace {

// Turns the mean squared difference over all bytes, alpha included, into decibels against a peak
// of 255. The loop is bounded by a alone, so b must hold at least as many bytes; the test asserts
// equal width and height before calling.
double Psnr(const Image& a, const Image& b) {
    double squared = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const double d = static_cast<double>(a.pixels[i]) - b.pixels[i];
        squared += d * d;
    }
    const double mean = squared / static_cast<double>(a.pixels.size());
    // Identical pictures have a mean of 0, which would divide by zero, so they score a fixed 100.
    // The 35 dB limit corresponds to a mean of about 20.6, or roughly 4.5 levels of error per
    // byte.
    return mean == 0 ? 100.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

TEST(ReferenceImage, FixtureSceneMatchesTheStoredPicture) {
    auto display = HeadlessDisplay::Create();
    ASSERT_TRUE(display);
    auto fixture = RenderFixture::Create(display->Device());
    ASSERT_TRUE(fixture);

    display->Device().BeginFrame(RenderFixture::kWidth, RenderFixture::kHeight);
    display->Device().Submit(fixture->Frame());
    const Image actual = display->Device().ReadPixels();
    const std::string actualPath = std::string(ORVANTA_RENDER_OUTPUT_DIR) + "/fixture-actual.png";
    // Saved before the reference is looked up, so a missing or differing reference still leaves
    // this run's picture to inspect.
    ASSERT_TRUE(WritePng(actualPath, actual));

    const std::string referencePath = std::string(ORVANTA_RENDER_REFERENCE_DIR) + "/fixture.png";
    const std::optional<Image> reference = LoadImageFile(referencePath);
    ASSERT_TRUE(reference) << "no reference picture; this run's picture is " << actualPath;
    ASSERT_EQ(reference->width, actual.width);
    ASSERT_EQ(reference->height, actual.height);
    EXPECT_GT(Psnr(*reference, actual), 35.0) << "compare " << actualPath << " with " << referencePath;
}

}  // namespace
}  // namespace orv
