// The coloring scene with the real tracker on a folder of camera pictures that show a coloured
// page (its figure coloured in, or the whole page): the page is recognised among every target of the app's database, its country's figure
// stands on it dressed in the page's colours, and its music and narration play. Frames are
// tracked (and their colours lifted) one per step on the test's thread, so nothing depends on
// timing.

#include "tests/app/coloring/ColoringWorld.h"

#include "app/coloring/FigureColours.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>
#include <stb_image_write.h>

#include "backends/vision/evaluation/ChildColouring.h"
#include "backends/vision/colour/ColourLiftingTracker.h"
#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/evaluation/ColouredPage.h"
#include "backends/vision/evaluation/ColouredPageSet.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/ImageFolderCamera.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/ar/TrackingFeed.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "tests/support/SteppedTrackingFeed.h"

namespace orv {
namespace {

std::optional<CameraFrame> LoadTargetPicture(const std::filesystem::path& file) {
    const cv::Mat picture = vision::LoadPicture(file.string());
    if (picture.empty()) return std::nullopt;
    return vision::FrameOf(picture);
}

// How the child coloured the page: its figure only, or the whole page (sky, ground and
// background too) in marker or in dark crayon.
struct PageColouring {
    const char* name;
    cv::Mat (*colour)(const cv::Mat& page, const cv::Rect& figure);
};

class ColoringCamera : public test::ColoringWorld, public ::testing::WithParamInterface<PageColouring> {};

TEST_P(ColoringCamera, AColouredPageInTheCameraBringsItsCountrysFigureInItsColoursAndSound) {
    constexpr int kCountry = 9;
    Open("English");
    const std::filesystem::path content = test::ColoringContent();
    const cv::Mat page = vision::LoadPicture((content / "Textures/Coloring/Page9.png").string());
    ASSERT_FALSE(page.empty());
    std::ifstream layoutFile(content / "Textures/Coloring/Page9.json");
    const nlohmann::json layout = nlohmann::json::parse(layoutFile);
    const auto& f = layout["figure"];
    const cv::Rect figure(f[0].get<int>(), f[1].get<int>(), f[2].get<int>(), f[3].get<int>());
    const cv::Mat coloured = GetParam().colour(page, figure);
    ASSERT_GT(cv::norm(coloured, page, cv::NORM_L1), 1e6) << "the figure got coloured";

    // A folder of photos of the coloured page held over a desk, as a camera folder: held at a
    // slant in a room whose light is tinted and falls off to one side, a little out of focus,
    // saved as JPEG.
    const char* keep = std::getenv("ORVANTA_COLORING_PHOTOS");  // to look at them, or run the app on them
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : prefs.path() / "photos";
    std::filesystem::create_directories(folder);
    vision::SyntheticCameraSettings filming;
    filming.seed = 3;
    filming.printWidthMetres = 0.21;
    vision::HandPose pose;
    pose.distance = 0.34;
    pose.tilt = 22;
    pose.tiltAxis = 30;
    pose.roll = 12;
    pose.light = 0.8;
    filming.path = vision::HandPath({{0, pose}});
    vision::SyntheticCamera camera(vision::InRoomLight(coloured, 11), filming);
    for (int i = 0; i < 30; ++i) {
        CameraFrame frame;
        vision::SyntheticTruth truth;
        ASSERT_TRUE(camera.Render(i, frame, truth));
        cv::Mat rgb;
        cv::GaussianBlur(vision::BgrOf(vision::MatView(frame)), rgb, {0, 0}, 0.8);
        cv::cvtColor(rgb, rgb, cv::COLOR_BGR2RGB);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%03d.jpg", i);
        ASSERT_TRUE(stbi_write_jpg((folder / name).c_str(), rgb.cols, rgb.rows, 3, rgb.data, 35));
    }

    // The app's own database: the poster and every page, the pages with their colour maps.
    TargetDatabase database;
    database.SetImageLoader(LoadTargetPicture);
    ASSERT_TRUE(database.Load(world().resources(), "AR/Targets.json"));
    auto tracker = std::make_unique<vision::ColourLiftingTracker>(std::make_unique<vision::ImageTracker>());
    const std::vector<TargetDefinition> targets = database.Definitions(world().resources());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string& picture = database.entries()[i].imagePath;
        ASSERT_GE(tracker->AddTarget(targets[i], vision::LoadColourMap(world().resources(), vision::ColourMapLayoutOf(picture))), 0)
            << targets[i].name;
    }
    auto feed = std::make_unique<test::SteppedTrackingFeed>(std::make_unique<vision::ImageFolderCamera>(folder),
                                                            std::move(tracker));
    test::SteppedTrackingFeed& stepped = *feed;
    world().system<ArSession>().Start(std::move(feed));

    for (int i = 0; i < 30 && Shows("Canvas/TargetSearchMark"); ++i) {
        stepped.Advance();
        t->Step();
    }
    EXPECT_FALSE(Shows("Canvas/TargetSearchMark")) << "the coloured page was not recognised";
    EXPECT_TRUE(world().system<ArSession>().IsTracked("Coloring9"));
    ASSERT_TRUE(Shows("Pages/ColoringPage9/Figure_09"));
    stepped.Advance();  // a frame with the page in view and its figure standing
    t->Step();
    const SpriteRenderer& figureSprite = *world().Find("Pages/ColoringPage9/Figure_09")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(figureSprite.liveImage) << "the figure did not take the page's colours";
    const std::optional<vision::ColourMap> map =
        vision::LoadColourMap(world().resources(), vision::ColourMapLayoutOf("Textures/Coloring/Page9.png"));
    ASSERT_TRUE(map);
    // Crayon grain is finer than the camera sees: the colour of an area is its grain's average.
    cv::Mat averaged;
    cv::blur(coloured, averaged, {9, 9});
    EXPECT_LE(vision::MedianLiftError(*figureSprite.liveImage, *map, averaged), 8.0);
    // The 3D figure wears the same colours, in the light the paper is seen in (dimmed here).
    const std::vector<MeshRenderer*> parts =
        world().Find("Pages/ColoringPage9/Figure_09/Model")->GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(parts.empty());
    for (const MeshRenderer* part : parts) {
        EXPECT_EQ(part->liveImage, figureSprite.liveImage);
        EXPECT_LT(part->color.g, 0.97f);
        EXPECT_GT(part->color.g, 0.5f);
    }
    int figures = 0;  // the other pages' figures (hidden) keep their own pictures
    for (const auto& object : world().objects()) {
        const FigureColours* other = object->GetComponent<FigureColours>();
        if (!other) continue;
        ++figures;
        if (other->targetName != "Coloring9") {
            EXPECT_FALSE(object->GetComponent<SpriteRenderer>()->liveImage) << other->targetName;
        }
    }
    EXPECT_EQ(figures, 21);
    for (int other = 1; other <= 21; ++other)
        if (other != kCountry) {
            EXPECT_FALSE(world().system<ArSession>().IsTracked("Coloring" + std::to_string(other)));
        }
    EXPECT_EQ(test::ClipOf(*sound().BGM), "Audio/Music/Country_09.ogg");
    EXPECT_EQ(test::ClipOf(*sound().Voice), "Audio/Voice/English/Landmark_09.ogg");
    EXPECT_TRUE(sound().Voice->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Colourings, ColoringCamera,
    ::testing::Values(
        PageColouring{"FigureOnly", [](const cv::Mat& page, const cv::Rect& figure) { return vision::ColourInFigure(page, figure); }},
        PageColouring{"WholePageInMarker",
                      [](const cv::Mat& page, const cv::Rect&) { return vision::ColourWholePage(page, vision::ColouringStyle::Marker, 9); }},
        PageColouring{"WholePageInDarkCrayon",
                      [](const cv::Mat& page, const cv::Rect&) {
                          return vision::ColourWholePage(page, vision::ColouringStyle::DarkCrayon, 9);
                      }}),
    [](const ::testing::TestParamInfo<PageColouring>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
