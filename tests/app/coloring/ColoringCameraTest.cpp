// The coloring scene with the real tracker on a folder of camera pictures that show a coloured
// page (its figure coloured in, or the whole page): the page is recognised among every target of the app's database, its country's figure
// stands on it dressed in the page's colours, and its music and narration play. Frames are
// tracked (and their colours lifted) one per step on the test's thread, so nothing depends on
// timing.

#include "tests/app/coloring/ColouredPageCamera.h"

#include "app/coloring/FigureColours.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace orv {
namespace {

// How the child coloured the page: its figure only, or the whole page (sky, ground and
// background too) in marker or in dark crayon.
struct PageColouring {
    const char* name;
    cv::Mat (*colour)(const cv::Mat& page, const cv::Rect& figure);
};

class ColoringCamera : public test::ColouredPageCamera, public ::testing::WithParamInterface<PageColouring> {};

TEST_P(ColoringCamera, AColouredPageInTheCameraBringsItsCountrysFigureInItsColoursAndSound) {
    ASSERT_NO_FATAL_FAILURE(Film({GetParam().colour, 0.34, true}));
    for (int i = 0; i < 30 && Shows("Canvas/TargetSearchMark"); ++i) Advance();
    EXPECT_FALSE(Shows("Canvas/TargetSearchMark")) << "the coloured page was not recognised";
    EXPECT_TRUE(world().system<ArSession>().IsTracked("Coloring9"));
    ASSERT_TRUE(Shows("Pages/ColoringPage9/Figure_09"));
    Advance();  // a frame with the page in view and its figure standing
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
