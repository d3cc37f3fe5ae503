// The coloring pages' colour maps as the content builder made them, and reading them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "backends/image/ImageFile.h"
#include "backends/vision/colour/ColourMapFile.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

namespace orv::vision {
namespace {

// Checks the built colour maps texel by texel against the figure and page pictures they belong to,
// then checks how the loader treats absent and broken maps. The first test needs built content,
// found through an environment variable or else in build/content under the working directory. The
// second writes its own small layouts into a temporary folder and tells the outcomes apart by the
// log.
std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

// Every texel the figure's picture shows gets a colour: the map has the picture's size and
// alpha, and each texel that is not all outline reads a page position inside the figure where
// the page is blank paper.
TEST(ColourMaps, EveryFigureTexelReadsPaperOfItsPage) {
    Resources resources(Content());
    for (int n = 1; n <= 21; ++n) {
        char figurePath[64];
        // Figure numbers are padded to two digits and page numbers are not: Figure_07.png goes
        // with Page7.png.
        std::snprintf(figurePath, sizeof figurePath, "Textures/Art/Figure_%02d.png", n);
        const std::string pagePath = "Textures/Coloring/Page" + std::to_string(n) + ".png";
        const std::optional<Image> figure = LoadImageFile((Content() / figurePath).string());
        const std::optional<Image> page = LoadImageFile((Content() / pagePath).string());
        const std::optional<ColourMap> map = LoadColourMap(resources, ColourMapLayoutOf(pagePath));
        ASSERT_TRUE(figure && page && map) << "page " << n;
        ASSERT_EQ(map->texels.cols, figure->width) << "page " << n;
        ASSERT_EQ(map->texels.rows, figure->height) << "page " << n;
        int shown = 0, offPaper = 0;
        for (int v = 0; v < figure->height; ++v)
            for (int u = 0; u < figure->width; ++u) {
                const cv::Vec4b texel = map->texels.at<cv::Vec4b>(v, u);
                ASSERT_EQ(texel[3], figure->At(u, v)[3]) << "page " << n << " texel " << u << "," << v;
                if (texel[3] == 0) continue;
                ++shown;
                // 255 in the third channel marks a texel that is all outline, which has no paper
                // position to check.
                if (texel[2] == 255) continue;
                // The first two channels hold an offset with 128 added, so it can reach from -128
                // to 127. At u = 50 a stored 130 reads column 52.
                const int su = u + texel[0] - 128, sv = v + texel[1] - 128;
                ASSERT_TRUE(su >= 0 && sv >= 0 && su < figure->width && sv < figure->height);
                ASSERT_GT(figure->At(su, sv)[3], 0) << "page " << n << ": texel " << u << "," << v
                                                    << " reads outside the figure";
                // With an origin of 10 and 2 page pixels per texel, column 52 falls on page column
                // 114.
                const int px = static_cast<int>(std::floor(map->pageOrigin.x + map->pagePerTexel * su));
                const int py = static_cast<int>(std::floor(map->pageOrigin.y + map->pagePerTexel * sv));
                offPaper += page->At(px, py)[0] < 250 ? 1 : 0;
            }
        // Keeps a map that is nearly all transparent from passing just because there was little to
        // check.
        EXPECT_GT(shown, 20000) << "page " << n;
        EXPECT_EQ(offPaper, 0) << "page " << n << ": texels that read a line instead of paper";
    }
}

TEST(ColourMaps, AMissingMapIsNoErrorAndABrokenOneIsReported) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Pages");
    // This layout is broken in itself: pageOrigin has one number instead of two, and other entries
    // are absent.
    std::ofstream(dir.path() / "Pages/Broken_Colours.json") << R"({"map": "Pages/Broken.png", "pageOrigin": [1]})";
    // This layout is complete, but the picture it names is never written.
    std::ofstream(dir.path() / "Pages/NoPicture_Colours.json")
        << R"({"map": "Pages/Gone.png", "pageOrigin": [1, 2], "pagePerTexel": 2, "outline": [0, 0, 0], "paperBorder": 20})";
    Resources resources(dir.path());
    EXPECT_EQ(ColourMapLayoutOf("Pages/Broken.png"), "Pages/Broken_Colours.json");
    Log::Clear();
    EXPECT_FALSE(LoadColourMap(resources, ColourMapLayoutOf("Pages/Plain.png")));
    // This has to come before the broken maps, because the log is not cleared again.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_FALSE(LoadColourMap(resources, ColourMapLayoutOf("Pages/Broken.png")));
    EXPECT_TRUE(Log::Contains("colour map 'Pages/Broken_Colours.json'"));
    EXPECT_FALSE(LoadColourMap(resources, ColourMapLayoutOf("Pages/NoPicture.png")));
    EXPECT_TRUE(Log::Contains("its map picture 'Pages/Gone.png' did not load"));
}

}  // namespace
}  // namespace orv::vision
