// The poster's hotspots as the generated main scenes build them, in both languages: figures
// made of parts that swing when played, landmarks that pop up in 3D and grow and hop when
// pressed there, Russia's group hotspot over both, and the focus detector.

#include "tests/app/poster/PosterWorld.h"

#include <algorithm>
#include <vector>

#include "app/common/ContentLinks.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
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
    // The largest turn, in degrees, of any of the figure's parts away from its rest pose (the
    // parts hang unturned) over the next frames.
    float Reach(const std::string& figure, int frames) {
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            t->Step();
            for (const Quat& part : Pose(figure)) most = std::max(most, Angle(kIdentity, part));
        }
        return most;
    }
    SceneObject& PopUp(int country) {
        return Named(kHotspots + test::CountryName(country)).transform().Find("Landmark3D")->sceneObject();
    }
    // The popped landmark's model: what its 3D hotspot ("Press") scales and animates.
    SceneObject& Model(int country) { return PopUp(country).transform().Find("Rise/Model")->sceneObject(); }
    float ModelScale(int country) { return Model(country).transform().localScale().x; }
    // The width of one of the landmark's cards in the world, in metres.
    float CardWidth(int country) { return Model(country).transform().Find("Building/Card0")->lossyScale().x; }
    bool Hops(int country) {
        return Model(country).transform().Find("Building")->sceneObject().GetComponent<Animator>()->IsInState("Play");
    }
    // One frame of the world with its share of the mix, once `sink` has started.
    void Heard() {
        t->Step();
        sink.Render(800);
    }
    bool Silent(const AudioSource& source) { return world().system<Mixer>().Level(source).peak == 0.0f; }
    // Taps the popped landmark where the AR camera sees the middle of its model.
    void PressLandmark(int country) {
        const Vec3 middle = Model(country).transform().Find("Press")->position();
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(middle);
        Tap({screen.x, screen.y});
    }

    OfflineAudioSink sink;
};

// A quiz that asks for one country and counts the answers it is given.
class AskingQuiz : public Component, public QuizAnswers {
public:
    int asked = 0;
    int rights = 0;
    int wrongs = 0;
    int AskedCountry() const override { return asked; }
    void RightCountry() override { ++rights; }
    void WrongCountry(int) override { ++wrongs; }
    void QuizOff() override {}
};

TEST_P(PosterLife, PressingRussiaSwingsItsFigurePopsUpItsLandmarkAndOpensItsPopup) {
    tracking->See();
    t->Step();
    EXPECT_LT(Swing("Figure_11", 30), 0.01f) << "at rest before the press";
    EXPECT_FALSE(PopUp(11).activeSelf());

    PressHotspot("Group_11");
    EXPECT_TRUE(PopUp(11).activeSelf()) << "the landmark pops up in 3D";
    EXPECT_LT(CardWidth(11), 0.03f) << "from small";
    t->Step(60);
    EXPECT_TRUE(PopUp(11).GetComponent<LegacyAnimation>()->IsPlaying("RotateBuilding")) << "after a second it turns";
    EXPECT_NEAR(CardWidth(11), 0.052f * 0.8f, 0.001f) << "standing at its full size";
    EXPECT_GT(Swing("Figure_11", 60), 5.0f) << "the figure's parts swing";
    EXPECT_LT(Swing("Figure_12", 30), 0.01f) << "another country's figure rests";
    EXPECT_TRUE(main()._isInfoView);
    EXPECT_EQ(main().NowCountryNum, 11);

    events().AllPartAniStop();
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
    EXPECT_GT(Reach("Figure_05", 90), 45.0f) << "its arms swing out far enough to see on a phone";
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

TEST_P(PosterLife, TheFocusDetectorPlaysRussiaWholeOrNotAtAll) {
    tracking->See();
    t->Step();
    events().AllPartAniStop();  // every hotspot at rest, touch boxes back on the detectable layer
    sound().Voice->Stop();
    // The south of Russia's plate, where its quiz tile reaches beyond the group's touch box.
    const Vec3 group = Named(kHotspots + "Group_11").transform().localPosition();
    tracking->See(0.5, group.x, group.z - 0.022);
    t->Step(45);  // more than the detector's delay
    const bool landmarkUp = PopUp(11).activeSelf();
    const bool named = ClipName(*sound().Voice) == "Audio/Voice/" + language + "/Name_11.ogg";
    EXPECT_EQ(landmarkUp, named) << "a landmark that pops up with no name is half of Russia";
}

TEST_P(PosterLife, APoppedLandmarkPressedGrowsAndHopsAndSpeaksWhileItStands) {
    tracking->See();
    t->Step();
    PressHotspot("Group_11");  // Russia's plate: its figure swings and its landmark pops up
    t->Step(60);
    main().InfoDestroy();
    t->Step(30);
    ASSERT_TRUE(PopUp(11).activeInHierarchy()) << "closing the popup leaves the landmark standing";
    EXPECT_FLOAT_EQ(ModelScale(11), 0.01f);
    EXPECT_FALSE(Hops(11));

    sound().Voice->SetVolume(0.0f);  // a name then starts at once
    PressLandmark(11);
    EXPECT_TRUE(PopUp(11).activeInHierarchy()) << "pressing the landmark does not hide it";
    EXPECT_FLOAT_EQ(ModelScale(11), 0.015f) << "it grows by half at once";
    EXPECT_TRUE(Hops(11));
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_11.ogg");
    EXPECT_FALSE(main()._isInfoView) << "a 3D hotspot opens no popup";
    t->Step(60);
    EXPECT_NEAR(CardWidth(11), 0.052f * 0.8f * 1.5f, 0.002f) << "it stands again, half as big again";
    t->Step(30);
    EXPECT_LT(Swing("Figure_11", 30), 0.01f) << "the press put the figure to rest with every other hotspot";

    PressHotspot("Costume_05");
    EXPECT_FALSE(PopUp(11).activeSelf()) << "another press hides it";
    EXPECT_FLOAT_EQ(ModelScale(11), 0.01f);
}

TEST_P(PosterLife, APoppedLandmarkPressedDuringTheQuizSpeaksAndAnswersNothing) {
    tracking->See();
    t->Step();
    AskingQuiz& quiz = world().CreateObject("Quiz").AddComponent<AskingQuiz>();
    world().SetInstance<QuizAnswers>(quiz);
    quiz.asked = 13;
    main()._isQuiz = true;
    Named(kHotspots + test::CountryName(13)).SendMessage("Play");  // Korea's landmark pops up
    t->Step(60);
    sound().Voice->Stop();
    sound().Voice->SetVolume(0.0f);
    sink.Start(world().system<Mixer>());
    for (int frame = 0; frame < 600 && (frame < 2 || !Silent(*sound().SFX)); ++frame) Heard();  // earlier effects end
    ASSERT_TRUE(Silent(*sound().SFX));

    PressLandmark(13);
    EXPECT_FLOAT_EQ(ModelScale(13), 0.015f);
    EXPECT_TRUE(PopUp(13).activeInHierarchy());
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_13.ogg") << "it speaks during the quiz";
    EXPECT_EQ(quiz.rights, 0) << "even the asked country is not answered through its 3D landmark";
    EXPECT_EQ(quiz.wrongs, 0) << "nor counted wrong";
    for (int frame = 0; frame < 10; ++frame) {
        Heard();
        EXPECT_EQ(world().system<Mixer>().Level(*sound().SFX).peak, 0.0f) << "no wrong-answer sound, frame " << frame;
    }
    EXPECT_FALSE(main()._isInfoView);
}

TEST_P(PosterLife, TheFigureBesideAGrownLandmarkStaysPressable) {
    tracking->See();
    t->Step();
    // Seen from the figure's side, off the print, so that the focus detector plays nothing.
    const Vec3 figure = Named(kHotspots + "Costume_13").transform().localPosition();
    tracking->See(0.6, figure.x + 0.1, figure.z);
    t->Step();
    Named(kHotspots + test::CountryName(13)).SendMessage("Play");  // Korea's landmark pops up
    t->Step(60);
    PressLandmark(13);
    t->Step(60);
    ASSERT_FLOAT_EQ(ModelScale(13), 0.015f);
    PressHotspot("Costume_13");
    EXPECT_GT(Reach("Figure_13", 90), 45.0f) << "the press reached the figure, not the landmark beside it";
    EXPECT_TRUE(main()._isInfoView);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PosterLife, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
