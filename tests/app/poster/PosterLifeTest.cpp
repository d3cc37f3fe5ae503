// The poster's hotspots as the generated main scenes build them, in both languages: figures
// made of parts that swing when played, landmarks that pop up in 3D, Russia's group hotspot
// over both, and the focus detector.

#include "tests/app/poster/PosterWorld.h"

#include <algorithm>
#include <vector>

#include "engine/anim/LegacyAnimation.h"
#include "engine/math/Maths.h"

namespace orv {
namespace {

using test::ClipName;

const std::string kHotspots = "Posterband/ImageTarget_World/Artwork/Hotspots/";
const std::string kFigures = "Posterband/ImageTarget_World/Artwork/ClothesView/";

class PosterLife : public test::PosterWorld {
protected:
    void PressHotspot(const std::string& name) {
        SceneObject& box = Named(kHotspots + name + "/TouchBox");
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(box.transform().position());
        Tap({screen.x, screen.y});
    }
    std::vector<Quat> Pose(const std::string& figure) {
        std::vector<Quat> pose;
        for (const char* part : {"Body", "Body/Head", "Body/ArmLeft", "Body/ArmRight"})
            pose.push_back(Named(kFigures + figure + "/" + part).transform().localRotation());
        return pose;
    }
    // The largest turn, in degrees, of any of the figure's parts over the next frames.
    float Swing(const std::string& figure, int frames) {
        const std::vector<Quat> before = Pose(figure);
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            t->Step();
            const std::vector<Quat> now = Pose(figure);
            for (std::size_t p = 0; p < now.size(); ++p) most = std::max(most, Angle(before[p], now[p]));
        }
        return most;
    }
    SceneObject& PopUp(int country) {
        return Named(kHotspots + test::CountryName(country)).transform().Find("Landmark3D")->sceneObject();
    }
};

TEST_P(PosterLife, PressingRussiaSwingsItsFigurePopsUpItsLandmarkAndOpensItsPopup) {
    tracking->See();
    t->Step();
    EXPECT_LT(Swing("Figure_11", 30), 0.01f) << "at rest before the press";
    EXPECT_FALSE(PopUp(11).activeSelf());

    PressHotspot("Group_11");
    EXPECT_TRUE(PopUp(11).activeSelf()) << "the landmark pops up in 3D";
    t->Step(60);
    EXPECT_TRUE(PopUp(11).GetComponent<LegacyAnimation>()->IsPlaying("RotateBuilding")) << "after a second it turns";
    EXPECT_GT(Swing("Figure_11", 60), 5.0f) << "the figure's parts swing";
    EXPECT_LT(Swing("Figure_12", 30), 0.01f) << "another country's figure rests";
    EXPECT_TRUE(main()._isInfoView);
    EXPECT_EQ(main().NowCountryNum, 11);

    MainCtrl::AllPartAniStop();
    EXPECT_FALSE(PopUp(11).activeSelf()) << "stopping hides the landmark";
    t->Step(30);
    EXPECT_LT(Swing("Figure_11", 30), 0.01f) << "and brings the figure to rest";
}

TEST_P(PosterLife, AFigurePressedSwingsWithoutGrowingAndSpeaksItsCountry) {
    tracking->See();
    t->Step();
    SceneObject& costume = Named(kHotspots + "Costume_05");
    sound().Voice->SetVolume(0.0f);  // a name then starts at once
    PressHotspot("Costume_05");
    EXPECT_GT(Swing("Figure_05", 60), 5.0f);
    EXPECT_FLOAT_EQ(costume.transform().localScale().x, 0.8f) << "a figure does not grow over its neighbours";
    EXPECT_FALSE(PopUp(5).activeSelf()) << "the landmark hotspot is another one";
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_05.ogg");
    EXPECT_EQ(main().NowCountryNum, 5);
}

TEST_P(PosterLife, TheFocusDetectorPlaysTheFigureOrLandmarkAtTheCentre) {
    tracking->See();
    t->Step();
    const Vec3 figure = Named(kHotspots + "Costume_07").transform().localPosition();
    tracking->See(0.5, figure.x, figure.z);
    t->Step(45);  // more than the detector's delay
    EXPECT_GT(Swing("Figure_07", 60), 5.0f) << "played without a press";
    EXPECT_FALSE(main()._isInfoView) << "the detector opens no popup";

    const Vec3 landmark = Named(kHotspots + test::CountryName(7)).transform().localPosition();
    tracking->See(0.5, landmark.x, landmark.z);
    t->Step(45);
    EXPECT_TRUE(PopUp(7).activeSelf()) << "the landmark at the centre pops up";
    t->Step(30);
    EXPECT_LT(Swing("Figure_07", 30), 0.01f) << "playing the landmark put the figure to rest";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PosterLife, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
