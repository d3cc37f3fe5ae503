// orvanta-track --colours DIR as a process, on a folder of photographs: every frame that shows
// a coloring page gets the figure picture lifted from it, named by frame and page, in the
// page's colours; a frame without a page gets none.

#include "backends/image/ImageFile.h"
#include "backends/vision/evaluation/ChildColouring.h"
#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/evaluation/ColouredPage.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <opencv2/imgproc.hpp>
#include <stb_image_write.h>

namespace orv::vision {
namespace {

// Runs the tracker binary as a child process over a folder of three pictures and checks the files
// it leaves. Page 15 is coloured in, photographed under two lights and written either side of an
// unrelated picture. The output names are compared first, then each lifted figure is loaded and
// measured against the page's colour map.
std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

void WritePhoto(const std::filesystem::path& file, const cv::Mat& bgr) {
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    ASSERT_TRUE(stbi_write_png(file.c_str(), rgb.cols, rgb.rows, 3, rgb.data, static_cast<int>(rgb.step)));
}

TEST(ColoursFolder, EachFrameWithAPageGetsItsLiftedFigure) {
    const cv::Mat page = LoadPicture((Content() / "Textures/Coloring/Page15.png").string());
    ASSERT_FALSE(page.empty());
    const cv::Mat coloured = ColourWholePage(page, ColouringStyle::Marker, 15);
    test::TempDir dir;
    const std::filesystem::path photos = dir.path() / "photos", out = dir.path() / "colours";
    std::filesystem::create_directories(photos);
    // Uses the same coloured page and hold as c.png but another light, so both figures can be
    // judged against one set of expected colours.
    const cv::Mat held = BgrOf(MatView(PhotographPage(coloured, HomeLights()[0].light, kHeldPage).frame));
    WritePhoto(photos / "a.png", held);
    WritePhoto(photos / "b.png", MakeUnrelatedPicture(3, UnrelatedStyle::Shapes));
    WritePhoto(photos / "c.png", BgrOf(MatView(PhotographPage(coloured, HomeLights()[2].light, kHeldPage).frame)));

    // Each path is single-quoted so that the shell keeps spaces in it. The redirection to the file
    // comes before 2>&1, so errors land in frames.csv along with the output.
    const std::string command = "'" ORVANTA_TRACK_BINARY "' --camera '" + photos.string() + "' --colours '" +
                                out.string() + "' --content '" + Content().string() + "' > '" +
                                (dir.path() / "frames.csv").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(out)) written.insert(entry.path().filename().string());
    // The number is the frame's place in the folder, counted from 0: a.png is 000000 and c.png is
    // 000002. Frame 1, the unrelated picture, uses up its number but leaves no file. Comparing
    // whole sets also catches surplus files.
    EXPECT_EQ(written, (std::set<std::string>{"000000_Coloring15.png", "000002_Coloring15.png"}));

    Resources resources(Content());
    const std::optional<ColourMap> map = LoadColourMap(resources, ColourMapLayoutOf("Textures/Coloring/Page15.png"));
    ASSERT_TRUE(map);
    cv::Mat averaged;  // a marker's colour, as the camera sees it
    cv::blur(coloured, averaged, {9, 9});
    for (const std::string& name : written) {
        const std::optional<Image> figure = LoadImageFile((out / name).string());
        ASSERT_TRUE(figure) << name;
        EXPECT_EQ(figure->width, map->texels.cols);
        EXPECT_EQ(figure->height, map->texels.rows);
        const double error = MedianLiftError(*figure, *map, averaged);
        EXPECT_GE(error, 0.0) << name;
        EXPECT_LE(error, 8.0) << name;
    }
}

}  // namespace
}  // namespace orv::vision
