#pragma once
// The coloring scene filmed through a camera folder: page 9 coloured in (its figure by crayons,
// or as a `PageFilming` says), photographed held over a desk, and the app's whole target database (the poster and every page, the pages
// with their colour maps) tracked one frame per step on the test's thread, so nothing depends
// on timing.

#include "tests/app/coloring/ColoringWorld.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>
#include <stb_image_write.h>

#include "backends/vision/colour/ColourLiftingTracker.h"
#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/evaluation/ChildColouring.h"
#include "backends/vision/evaluation/ColouredPage.h"
#include "backends/vision/evaluation/ColouredPageSet.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/ImageFolderCamera.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/ar/TrackingFeed.h"
#include "engine/scene/Resources.h"
#include "tests/support/SteppedTrackingFeed.h"

namespace orv::test {

// How the page is coloured in and filmed.
struct PageFilming {
    cv::Mat (*colour)(const cv::Mat& page, const cv::Rect& figure) = [](const cv::Mat& page, const cv::Rect& figure) {
        return vision::ColourInFigure(page, figure);
    };
    double distance = 0.26;  // metres above the page
    // Held at a slant in a room whose light is tinted and falls off to one side, a little out
    // of focus, saved as JPEG; otherwise held nearly straight, saved without loss.
    bool harsh = false;
    // Otherwise lit from one side: the page's brightness falls by `kSideDrop` across it towards
    // this direction (radians on the page, 0 its right); none: evenly.
    std::optional<double> fallsTowards{};
    static constexpr double kSideDrop = 0.45;
};

class ColouredPageCamera : public ColoringWorld {
protected:
    static constexpr int kCountry = 9;

    // Opens the scene with the page in the camera; `coloured` holds the page as coloured in.
    void Film(const PageFilming& how = {}) {
        Open("English");
        const std::filesystem::path content = ColoringContent();
        const cv::Mat page = vision::LoadPicture((content / "Textures/Coloring/Page9.png").string());
        ASSERT_FALSE(page.empty());
        std::ifstream layoutFile(content / "Textures/Coloring/Page9.json");
        const nlohmann::json layout = nlohmann::json::parse(layoutFile);
        const auto& f = layout["figure"];
        const cv::Rect figure(f[0].get<int>(), f[1].get<int>(), f[2].get<int>(), f[3].get<int>());
        coloured = how.colour(page, figure);
        ASSERT_GT(cv::norm(coloured, page, cv::NORM_L1), 1e6) << "the figure got coloured";

        // A folder of photos of the coloured page held over a desk, as a camera folder.
        const char* keep = std::getenv("ORVANTA_COLORING_PHOTOS");  // to look at them, or run the app on them
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : prefs.path() / "photos";
        std::filesystem::create_directories(folder);
        vision::SyntheticCameraSettings filming;
        filming.seed = 3;
        filming.printWidthMetres = 0.21;
        vision::HandPose pose;
        pose.distance = how.distance;
        pose.tilt = how.harsh ? 22 : 10;
        if (how.harsh) {
            pose.tiltAxis = 30;
            pose.roll = 12;
        }
        pose.light = 0.8;
        filming.path = vision::HandPath({{0, pose}});
        const cv::Mat lit = how.harsh          ? vision::InRoomLight(coloured, 11)
                            : how.fallsTowards ? vision::SideLit(coloured, PageFilming::kSideDrop, *how.fallsTowards)
                                               : coloured;
        vision::SyntheticCamera camera(lit, filming);
        for (int i = 0; i < 30; ++i) {
            CameraFrame frame;
            vision::SyntheticTruth truth;
            ASSERT_TRUE(camera.Render(i, frame, truth));
            cv::Mat rgb = vision::BgrOf(vision::MatView(frame));
            if (how.harsh) cv::GaussianBlur(rgb, rgb, {0, 0}, 0.8);
            cv::cvtColor(rgb, rgb, cv::COLOR_BGR2RGB);
            char name[32];
            std::snprintf(name, sizeof name, how.harsh ? "frame_%03d.jpg" : "frame_%03d.png", i);
            const std::string path = (folder / name).string();
            ASSERT_TRUE(how.harsh ? stbi_write_jpg(path.c_str(), rgb.cols, rgb.rows, 3, rgb.data, 35)
                                  : stbi_write_png(path.c_str(), rgb.cols, rgb.rows, 3, rgb.data, int(rgb.step)));
        }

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
        auto feed = std::make_unique<SteppedTrackingFeed>(std::make_unique<vision::ImageFolderCamera>(folder),
                                                          std::move(tracker));
        stepped = feed.get();
        world().system<ArSession>().Start(std::move(feed));
    }

    // One camera frame tracked, then one frame of the world.
    void Advance() {
        stepped->Advance();
        t->Step();
    }

    cv::Mat coloured;
    SteppedTrackingFeed* stepped = nullptr;

private:
    static std::optional<CameraFrame> LoadTargetPicture(const std::filesystem::path& file) {
        const cv::Mat picture = vision::LoadPicture(file.string());
        if (picture.empty()) return std::nullopt;
        return vision::FrameOf(picture);
    }
};

}  // namespace orv::test
