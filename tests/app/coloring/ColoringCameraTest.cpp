// The coloring scene with the real tracker on a folder of camera pictures that show a coloured
// page: the page is recognised among every target of the app's database, its country's figure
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

#include "backends/vision/ColourLiftingTracker.h"
#include "backends/vision/ColourMapFile.h"
#include "backends/vision/ColouredPage.h"
#include "backends/vision/FrameMat.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageFolderCamera.h"
#include "backends/vision/ImageTracker.h"
#include "backends/vision/SyntheticCamera.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/ar/TrackingFeed.h"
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

using ColoringCamera = test::ColoringWorld;

TEST_F(ColoringCamera, AColouredPageInTheCameraBringsItsCountrysFigureInItsColoursAndSound) {
    constexpr int kCountry = 9;
    Open("English");
    const std::filesystem::path content = test::ColoringContent();
    const cv::Mat page = vision::LoadPicture((content / "Textures/Coloring/Page9.png").string());
    ASSERT_FALSE(page.empty());
    std::ifstream layoutFile(content / "Textures/Coloring/Page9.json");
    const nlohmann::json layout = nlohmann::json::parse(layoutFile);
    const auto& f = layout["figure"];
    const cv::Rect figure(f[0].get<int>(), f[1].get<int>(), f[2].get<int>(), f[3].get<int>());
    const cv::Mat coloured = vision::ColourInFigure(page, figure);
    ASSERT_GT(cv::norm(coloured, page, cv::NORM_L1), 1e6) << "the figure got coloured";

    // A folder of photos of the coloured page held over a desk, as a camera folder.
    const char* keep = std::getenv("ORVANTA_COLORING_PHOTOS");  // to look at them, or run the app on them
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : prefs.path() / "photos";
    std::filesystem::create_directories(folder);
    vision::SyntheticCameraSettings filming;
    filming.seed = 3;
    filming.printWidthMetres = 0.21;
    vision::HandPose pose;
    pose.distance = 0.26;
    pose.tilt = 10;
    pose.light = 0.8;
    filming.path = vision::HandPath({{0, pose}});
    vision::SyntheticCamera camera(coloured, filming);
    for (int i = 0; i < 30; ++i) {
        CameraFrame frame;
        vision::SyntheticTruth truth;
        ASSERT_TRUE(camera.Render(i, frame, truth));
        const cv::Mat bgr = vision::BgrOf(vision::MatView(frame));
        cv::Mat rgb;
        cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%03d.png", i);
        ASSERT_TRUE(stbi_write_png((folder / name).c_str(), rgb.cols, rgb.rows, 3, rgb.data, int(rgb.step)));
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
    EXPECT_LE(vision::MedianLiftError(*figureSprite.liveImage, *map, coloured), 8.0);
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

}  // namespace
}  // namespace orv
