// Colour lifting on a built coloring page: its figure's areas are filled with known crayon
// colours, the page is photographed through a perspective under several lights (some that clip
// its white border), and what the lift makes of the photo is compared with what was coloured.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "backends/vision/colour/ColourLiftingTracker.h"
#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/evaluation/ColouredPage.h"
#include "backends/vision/mat/FrameMat.h"
#include "engine/ar/ScriptedTracker.h"
#include "engine/diag/Log.h"
#include "backends/vision/camera/ImageFile.h"
#include "engine/scene/Resources.h"

namespace orv::vision {
namespace {

std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

// Page 9 coloured in, with its colour map.
class PageColourLiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = LoadPicture((Content() / "Textures/Coloring/Page9.png").string());
        ASSERT_FALSE(page.empty());
        std::ifstream layoutFile(Content() / "Textures/Coloring/Page9.json");
        const auto f = nlohmann::json::parse(layoutFile)["figure"];
        coloured = ColourInFigure(page, cv::Rect(f[0].get<int>(), f[1].get<int>(), f[2].get<int>(), f[3].get<int>()));
        Resources resources(Content());
        std::optional<ColourMap> loaded = LoadColourMap(resources, ColourMapLayoutOf("Textures/Coloring/Page9.png"));
        ASSERT_TRUE(loaded);
        map = *loaded;
    }

    cv::Mat page, coloured;
    ColourMap map;
};

TEST_F(PageColourLiftTest, KnownColoursComeBackUnderVariedLight) {
    PageColourLift lift(map, page.size());
    for (const NamedLight& c : HomeLights()) {
        const PagePhoto photo = PhotographPage(coloured, c.light, kHeldPage);
        const std::shared_ptr<const Image> texture = lift.Lift(photo.frame, photo.corners);
        ASSERT_TRUE(texture) << c.name;
        const double error = MedianLiftError(*texture, map, coloured);
        EXPECT_GE(error, 0) << c.name;
        EXPECT_LE(error, 8.0) << c.name;
    }
}

// The map stays packed until a lift needs it, and a lift after a release makes the same texture.
TEST_F(PageColourLiftTest, TheMapUnpacksForALiftAndAgainAfterARelease) {
    PageColourLift lift(map, page.size());
    EXPECT_FALSE(lift.IsUnpacked());
    const PagePhoto photo = PhotographPage(coloured, HomeLights()[2].light, kHeldPage);
    const std::shared_ptr<const Image> first = lift.Lift(photo.frame, photo.corners);
    ASSERT_TRUE(first);
    EXPECT_TRUE(lift.IsUnpacked());
    lift.Release();
    EXPECT_FALSE(lift.IsUnpacked());
    const std::shared_ptr<const Image> again = lift.Lift(photo.frame, photo.corners);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, first->pixels);
}

// Held so close that none of the page's white border is in view: the light cannot be judged, so
// nothing is lifted (the figure keeps its last colours) rather than colours guessed from a frame
// of unknown brightness. Outside the figure the texture stays clear, and the picture's outline
// is drawn in its own colour whatever the light.
TEST_F(PageColourLiftTest, NothingIsLiftedWithoutThePagesBorderAndTheOutlineKeepsItsColour) {
    PageColourLift lift(map, page.size());
    const std::array<ImagePoint, 4> close{{{-700, -500}, {1300, -500}, {1300, 2300}, {-700, 2300}}};
    EXPECT_FALSE(lift.Lift(PhotographPage(coloured, HomeLights()[0].light, close).frame, close));

    const PagePhoto photo = PhotographPage(coloured, HomeLights()[1].light, kHeldPage);
    const std::shared_ptr<const Image> texture = lift.Lift(photo.frame, photo.corners);
    ASSERT_TRUE(texture);
    int outline = 0, clear = 0;
    for (int v = 0; v < texture->height; ++v)
        for (int u = 0; u < texture->width; ++u) {
            const cv::Vec4b texel = map.texels.at<cv::Vec4b>(v, u);
            const std::uint8_t* got = texture->At(u, v);
            if (texel[3] == 0) {
                clear += got[3] == 0 ? 1 : 0;
                EXPECT_EQ(got[3], 0) << u << "," << v;
            } else if (texel[3] == 255 && texel[2] == 255) {
                ++outline;
                for (int c = 0; c < 3; ++c) EXPECT_EQ(got[c], map.outline[c]) << u << "," << v;
            }
        }
    EXPECT_GT(outline, 1000);
    EXPECT_GT(clear, 1000);
}

// A white border the camera clipped never tints the figure: where part of it is clipped the
// light is judged from the rest and the colours come back as in any light; where too much of it
// is clipped nothing is lifted, and the lift says why.
TEST_F(PageColourLiftTest, AClippedBorderNeverTintsTheFigure) {
    PageColourLift lift(map, page.size());
    for (const NamedLight& c : ClippingLights()) {
        const PagePhoto photo = PhotographPage(coloured, c.light, kHeldPage);
        const std::shared_ptr<const Image> texture = lift.Lift(photo.frame, photo.corners);
        if (!texture) {
            EXPECT_EQ(lift.Refusal(), LiftRefusal::BorderClipped) << c.name;
            continue;
        }
        EXPECT_EQ(lift.Refusal(), LiftRefusal::None) << c.name;
        EXPECT_LE(MedianLiftError(*texture, map, coloured), 3.0) << c.name;
    }
    const PagePhoto half = PhotographPage(coloured, ClippingLights()[1].light, kHeldPage);
    EXPECT_TRUE(lift.Lift(half.frame, half.corners)) << "half the border is enough";
    const PagePhoto all = PhotographPage(coloured, ClippingLights()[0].light, kHeldPage);
    EXPECT_FALSE(lift.Lift(all.frame, all.corners)) << "a border clipped all round says nothing";
    const std::array<ImagePoint, 4> close{{{-700, -500}, {1300, -500}, {1300, 2300}, {-700, 2300}}};
    EXPECT_FALSE(lift.Lift(PhotographPage(coloured, HomeLights()[0].light, close).frame, close));
    EXPECT_EQ(lift.Refusal(), LiftRefusal::BorderHidden);
}

// The light's direction from the rise of the paper's brightness across the page: toward the
// bright side, lower the steeper the rise, overhead when the page is lit evenly.
TEST_F(PageColourLiftTest, TheLightComesFromTheBrighterSideOfThePage) {
    struct Case {
        const char* name;
        double falloff, fallsTowards;  // degrees on the page, 0 its right, 90 down it
        double fromDegrees;            // the light's side on the page; NaN: overhead
        double minTilt, maxTilt;       // degrees from overhead
    };
    const double overhead = std::nan("");
    const Case cases[] = {
        {"even", 0.0, 0, overhead, 0, 1},
        {"faint rise (vignetting)", 0.03, 0, overhead, 0, 1},
        {"from the left", 0.4, 0, 180, 20, 50},
        {"from the right", 0.4, 180, 0, 20, 50},
        {"from the top", 0.4, 90, -90, 20, 50},
        {"from the bottom", 0.4, 270, 90, 20, 50},
        {"from the top left", 0.4, 45, -135, 20, 50},
        {"gently from the left", 0.15, 0, 180, 5, 20},
    };
    for (const Case& c : cases) {
        PhotoLight light = HomeLights()[0].light;
        light.falloff = c.falloff;
        light.falloffAngle = c.fallsTowards;
        const PagePhoto photo = PhotographPage(coloured, light, kHeldPage);
        PageColourLift lift(map, page.size());
        ASSERT_TRUE(lift.Lift(photo.frame, photo.corners)) << c.name;
        const cv::Vec3d towards = lift.lightDirection();
        EXPECT_NEAR(cv::norm(towards), 1.0, 1e-6) << c.name;
        EXPECT_LT(towards[2], 0) << c.name << ": the light is above the page";
        const double tilt = std::acos(-towards[2]) * 180 / CV_PI;
        EXPECT_GE(tilt, c.minTilt) << c.name;
        EXPECT_LE(tilt, c.maxTilt) << c.name;
        if (std::isnan(c.fromDegrees)) continue;
        const double side = std::atan2(towards[1], towards[0]) * 180 / CV_PI;
        EXPECT_LT(std::abs(std::remainder(side - c.fromDegrees, 360.0)), 12.0) << c.name << ": from " << side;
    }
}

// A lamp moved from one side to the other turns the light over a few lifts, not in one frame
// (a frame's noise would shake the figure's shading); a page that left the view starts afresh.
TEST_F(PageColourLiftTest, TheLightsDirectionEasesOverLiftsAndStartsAfreshOnceThePageIsBack) {
    PhotoLight fromLeft = HomeLights()[0].light, fromRight = fromLeft;
    fromLeft.falloff = fromRight.falloff = 0.4;
    fromRight.falloffAngle = 180;
    const PagePhoto left = PhotographPage(coloured, fromLeft, kHeldPage);
    const PagePhoto right = PhotographPage(coloured, fromRight, kHeldPage);
    PageColourLift fresh(map, page.size());
    ASSERT_TRUE(fresh.Lift(right.frame, right.corners));
    const double rightX = fresh.lightDirection()[0];
    ASSERT_GT(rightX, 0.4);

    PageColourLift lift(map, page.size());
    ASSERT_TRUE(lift.Lift(left.frame, left.corners));
    const double leftX = lift.lightDirection()[0];
    ASSERT_LT(leftX, -0.4);
    ASSERT_TRUE(lift.Lift(right.frame, right.corners));
    EXPECT_LT(lift.lightDirection()[0], 0) << "one frame does not swing it across";
    EXPECT_GT(lift.lightDirection()[0], leftX);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(lift.Lift(right.frame, right.corners));
    EXPECT_NEAR(lift.lightDirection()[0], rightX, 0.02) << "it settles on the new side";
    lift.Release();
    ASSERT_TRUE(lift.Lift(left.frame, left.corners));
    EXPECT_NEAR(lift.lightDirection()[0], leftX, 1e-9) << "back in view, the page's light is its own";
}

// Finds page 9 and the poster at given corners, measured or coasting as told.
class PlacedTracker final : public Tracker {
public:
    int AddTarget(const TargetDefinition& target) override { return scripted_.AddTarget(target); }
    TrackingResult Process(const CameraFrame& frame) override {
        TrackingResult result = scripted_.Process(frame);
        for (TargetObservation& observation : result.targets) {
            observation.found = found;
            observation.measured = measured;
            observation.corners = corners;
        }
        return result;
    }
    void Reset() override {}

    bool found = true;
    bool measured = true;
    std::array<ImagePoint, 4> corners = kHeldPage;

private:
    ScriptedTracker scripted_{{{"Coloring9"}, {"Poster"}}};
};

// Colours come with the pages that have a map, in frames where the page was measured; a page
// only coasting on an earlier position, or placed by a broken quad, gets none. A page's map is
// unpacked only while the page is found.
TEST_F(PageColourLiftTest, TheTrackerAttachesColoursToMeasuredPagesWithAMap) {
    auto placed = std::make_unique<PlacedTracker>();
    PlacedTracker& inner = *placed;
    ColourLiftingTracker tracker(std::move(placed));
    const TargetDefinition definition{"Coloring9", FrameOf(page), 0.21};
    ASSERT_EQ(tracker.AddTarget(definition, map), 0);
    ASSERT_EQ(tracker.AddTarget({"Poster", FrameOf(page), 0.84}), 1);
    EXPECT_EQ(tracker.UnpackedMaps(), 0);
    PagePhoto photo = PhotographPage(coloured, HomeLights()[0].light, kHeldPage);
    photo.frame.index = 0;

    TrackingResult result = tracker.Process(photo.frame);
    EXPECT_EQ(tracker.UnpackedMaps(), 1);
    ASSERT_EQ(result.targets.size(), 2u);
    ASSERT_TRUE(result.targets[0].colours);
    EXPECT_LE(MedianLiftError(*result.targets[0].colours, map, coloured), 8.0);
    EXPECT_TRUE(result.targets[0].paperLight && result.targets[0].lightDirection) << "the light comes with the colours";
    EXPECT_FALSE(result.targets[1].colours) << "no map, no colours";
    EXPECT_FALSE(result.targets[1].lightDirection);

    inner.measured = false;
    EXPECT_FALSE(tracker.Process(photo.frame).targets[0].colours) << "coasting";
    inner.measured = true;
    for (const auto& broken : {std::array<ImagePoint, 4>{},
                               std::array<ImagePoint, 4>{{{100, 100}, {400, 400}, {400, 100}, {100, 400}}}}) {
        inner.corners = broken;
        EXPECT_FALSE(tracker.Process(photo.frame).targets[0].colours);
    }
    inner.found = false;
    EXPECT_FALSE(tracker.Process(photo.frame).targets[0].colours) << "lost";
    EXPECT_EQ(tracker.UnpackedMaps(), 0);
    inner.found = inner.measured = true;
    inner.corners = kHeldPage;
    result = tracker.Process(photo.frame);
    ASSERT_TRUE(result.targets[0].colours) << "found again";
    EXPECT_LE(MedianLiftError(*result.targets[0].colours, map, coloured), 8.0);

    // Under a lamp that clips the border the page gets no colours (its figure keeps the last
    // good ones) and the log says so once, and again once the light can be judged.
    Log::Clear();
    PagePhoto clipped = PhotographPage(coloured, ClippingLights()[0].light, kHeldPage);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tracker.Process(clipped.frame).targets[0].colours);
    EXPECT_TRUE(tracker.Process(photo.frame).targets[0].colours);
    const std::vector<std::string> said = Log::Texts(LogLevel::Info);
    const std::vector<std::string> expected{
        "colours: Coloring9: the page's white border is clipped; its figure keeps its last colours",
        "colours: Coloring9: the light is judged from the page's border again"};
    EXPECT_EQ(said, expected);
}

}  // namespace
}  // namespace orv::vision
