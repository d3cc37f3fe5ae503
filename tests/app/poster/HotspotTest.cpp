// The hotspot kinds beyond the single 2D artwork: the group hotspot, the 3D hotspot, the focus
// detector and the button relay; and the scene controller's view switch and its behaviour when
// tracking changes while a popup is open. On the real main scene, with hotspots added to it.

#include "tests/app/poster/PosterWorld.h"

#include "app/poster/Collider2D.h"
#include "app/poster/Collider2D_Russia.h"
#include "app/poster/Collider3D.h"
#include "app/poster/ColliderButtonSet.h"
#include "app/poster/ColliderDetectorCtrl.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/event/Reflect.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

using Hotspots = test::PosterWorld;
using test::ClipName;
using test::CountryName;

// Counts the calls that reach it by name. Reflect publishes Ring under the string that the relay
// is given, so the two must stay the same.
class Receiver : public Component {
public:
    static void Reflect(TypeBuilder<Receiver>& type) { type.Method("Ring", &Receiver::Ring); }
    void Ring() { ++rings; }
    int rings = 0;
};
}  // namespace

// Placed between the two unnamed namespaces: the function can be called from another source file,
// while Receiver itself stays local to this one.
void RegisterHotspotTestTypes(TypeRegistry& registry) {
    RegisterComponent<Receiver>(registry, "Receiver");
}

namespace {

// A country rests at 0.8, so in these tests a value above 1 means that its animation has been
// played.
float Scale(SceneObject& object) { return object.transform().localScale().x; }

// A group plays its members' animations along with its own. Members may have names to speak too,
// so the clip is checked only after 90 frames, when the group's own must be the one left.
TEST_P(Hotspots, AGroupPlaysItsMembersAndSpeaksLastEvenDuringTheQuiz) {
    tracking->See();
    t->Step();
    SceneObject& group = world().CreateObject("Group", &Named("Hotspots").transform());
    auto& russia = group.AddComponent<Collider2D_Russia>();
    russia.PuzzleNum = 11;
    // The group holds plain pointers to the members' colliders, which belong to the scene and must
    // outlive their use here.
    russia.Togather = {&*Named(CountryName(1)).GetComponent<Collider2D>(), &*Named(CountryName(3)).GetComponent<Collider2D>()};
    sound().Voice->SetVolume(0.0f);  // a name then starts at once

    group.SendMessage("Play");
    EXPECT_GT(Scale(Named(CountryName(1))), 1.0f);
    EXPECT_GT(Scale(Named(CountryName(3))), 1.0f);
    EXPECT_GT(Scale(group), 1.0f);
    t->Step(90);
    EXPECT_GE(Scale(group), 1.5f);
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_11.ogg") << "the group's name comes last";

    // Each object returns to its own resting scale: the group to the 1.0 it was created with, the
    // country to 0.8.
    events().AllPartAniStop();
    EXPECT_FLOAT_EQ(Scale(group), 1.0f);
    EXPECT_FLOAT_EQ(Scale(Named(CountryName(1))), 0.8f);

    main()._isQuiz = true;
    // Stopped and silenced again, so that a voice left from the first half cannot be taken for one
    // started during the quiz.
    sound().Voice->Stop();
    sound().Voice->SetVolume(0.0f);
    Named(CountryName(14)).GetComponent<Collider2D>()->Play();
    EXPECT_FALSE(sound().Voice->isPlaying()) << "a single hotspot is silent during the quiz";
    group.SendMessage("Play");
    t->Step(2);
    EXPECT_EQ(ClipName(*sound().Voice), "Audio/Voice/" + language + "/Name_11.ogg") << "a group still speaks";
}

// The collider sits on a child, but the press scales the parent: 0.01 * 1.5 = 0.015.
TEST_P(Hotspots, A3DHotspotScalesItsParentWhenPressedAndRestsOnStop) {
    tracking->See();
    t->Step();
    SceneObject& model = world().CreateObject("Model", &Named("Hotspots").transform());
    model.transform().SetLocalPosition({0.26f, 0.0f, -0.13f});  // an empty corner of the print
    model.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    SceneObject& handle = world().CreateObject("Handle", &model.transform());
    // The size is in the handle's own units. Under the model's scale of 0.01 a side of 4 becomes
    // 0.04, large enough for the tap at its centre.
    handle.AddComponent<BoxCollider>().size = {4, 4, 4};
    handle.AddComponent<Collider3D>().PuzzleNum = 16;
    const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(handle.transform().position());
    Tap({screen.x, screen.y});
    EXPECT_FLOAT_EQ(Scale(model), 0.015f);
    EXPECT_FALSE(main()._isInfoView) << "a 3D hotspot opens no popup";
    events().AllPartAniStop();
    EXPECT_FLOAT_EQ(Scale(model), 0.01f);
}

TEST_P(Hotspots, TheFocusDetectorPlaysWhatTheCameraPointsAtOnce) {
    tracking->See();
    t->Step();
    SceneObject& country = Named("Posterband/ImageTarget_World/Artwork/Hotspots/" + CountryName(3));
    // Read before anything plays; the same point is used again in the quiz part.
    const Vec3 at = country.transform().localPosition();
    tracking->See(0.5, at.x, at.z);  // the camera's centre ray falls on country 3
    t->Step(45);                     // more than the detector's delay
    EXPECT_GT(Scale(country), 1.0f) << "played without a press";
    EXPECT_FALSE(main()._isInfoView) << "the detector opens no popup";

    events().AllPartAniStop();
    // A second is longer than the 45 frames that were enough to play it before, so the detector
    // has had time to repeat itself if it were going to.
    t->Step(60);
    EXPECT_FLOAT_EQ(Scale(country), 0.8f) << "pointing at the same hotspot plays it only once";

    const Vec3 other = Named(CountryName(19)).transform().localPosition();
    tracking->See(0.5, other.x, other.z);
    t->Step(45);
    EXPECT_GT(Scale(Named(CountryName(19))), 1.0f);
    events().AllPartAniStop();
    main()._isQuiz = true;
    // Country 19 was the last one pointed at, so country 3 counts as new again and would play;
    // only the quiz flag holds it back.
    tracking->See(0.5, at.x, at.z);
    t->Step(45);
    EXPECT_FLOAT_EQ(Scale(country), 0.8f) << "nothing plays during the quiz";
}

// The bell lies outside the hotspots and has no collider of its own, so it can only be reached
// through the relay's Script and FunctionName. Exactly one ring shows that press and release
// together send the message once.
TEST_P(Hotspots, TheButtonRelaySendsItsMessage) {
    tracking->See();
    t->Step();
    SceneObject& bell = world().CreateObject("Bell");
    Receiver& receiver = bell.AddComponent<Receiver>();
    SceneObject& relay = world().CreateObject("Relay", &Named("Hotspots").transform());
    relay.transform().SetLocalPosition({0.26f, 0.0f, 0.13f});
    relay.AddComponent<BoxCollider>().size = {0.03f, 0.03f, 0.03f};
    auto& button = relay.AddComponent<ColliderButtonSet>();
    button.Script = &bell;
    button.FunctionName = "Ring";
    const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(relay.transform().position());
    Tap({screen.x, screen.y});
    EXPECT_EQ(receiver.rings, 1);
}

// The button's picture names the view now shown, and a second press must restore the first state.
TEST_P(Hotspots, TheModeButtonSwitchesBetweenClothesAndFlags) {
    tracking->See();
    t->Step();
    UiImage& button = *Named("FlagBtn").GetComponent<UiImage>();
    EXPECT_EQ(button.sprite, "Textures/UI/Mode_Clothes.png");
    TapUi(Named("FlagBtn"));
    EXPECT_TRUE(main().flagsShown);
    EXPECT_TRUE(Shows("FlagsView"));
    EXPECT_FALSE(Shows("ClothesView"));
    EXPECT_EQ(button.sprite, "Textures/UI/Mode_Flags.png");
    TapUi(Named("FlagBtn"));
    EXPECT_FALSE(main().flagsShown);
    EXPECT_TRUE(Shows("ClothesView"));
}

TEST_P(Hotspots, LosingThePosterKeepsAnOpenPopupAndTheNextFindKeepsItQuiet) {
    tracking->See();
    t->Step();
    PressCountry(6);
    ASSERT_TRUE(main()._isInfoView);
    // The loss lasts 30 frames, half a second, with the popup still open. The screen must ask for
    // the poster again without closing what the user is reading.
    tracking->Lose();
    t->Step(30);
    EXPECT_TRUE(Log::Contains("TargetLosted.."));
    EXPECT_NE(world().Find("UICanvas/FinishParent6"), nullptr) << "the popup stays open";
    EXPECT_TRUE(Shows("TartgetSearchMarkerBend"));
    EXPECT_FALSE(Shows("Cycle_Focus"));
    tracking->See();
    t->Step();
    // Finding the poster again would normally bring back the music, the focus ring and the
    // detector; the open popup keeps all three off.
    EXPECT_FLOAT_EQ(sound().AllBGM->volume(), 0.0f);
    EXPECT_FALSE(Shows("Cycle_Focus"));
    EXPECT_FALSE(Shows("ColliderDetector"));
}

TEST_P(Hotspots, AnEmptyNameClipIsSilenceAndStopsTheFades) {
    tracking->See();
    t->Step();
    sound().Voice->SetVolume(1.0f);
    main().ShortSound(3);  // a fade from full volume starts
    t->Step(10);
    // Taken in the middle of the fade, below full volume, so that a fade still running afterwards
    // would be noticed.
    const float reached = sound().Voice->volume();
    EXPECT_LT(reached, 1.0f);
    // The list counts from 0 and the countries from 1, so index 1 belongs to country 2.
    sound().ShortNameList[1] = nullptr;  // country 2 has no spoken name
    main().ShortSound(2);
    t->Step(10);
    EXPECT_FLOAT_EQ(sound().Voice->volume(), reached) << "the fade stopped where it was";
}

TEST_P(Hotspots, A3DLandmarkPopsUpTurnsAndHidesOnStop) {
    tracking->See();
    t->Step();
    // The landmark starts inactive and turned by 45 degrees, so both its appearance and its
    // straightening can be seen. The resources are passed along with the text because the scene
    // names animation files.
    const ParseResult parsed = ParseSceneFile(R"({"objects": [{"id": 1, "name": "Castle",
        "components": [{"type": "Collider2D", "fields": {"PuzzleNum": 16, "Import3D": true, "Anim3D": 2}}],
        "children": [{"id": 2, "name": "Landmark3D", "active": false, "rotation": [0, 45, 0], "components": [
          {"type": "LegacyAnimation", "fields": {"playAutomatically": false,
             "clips": ["Animators/On3DBuilding.json", "Animators/RotateBuilding.json"]}}]}]}]})",
                                              "castle", &world().resources());
    ASSERT_TRUE(parsed.value) << parsed.error;
    SceneObject& castle = *world().Instantiate(*parsed.value, &Named("Hotspots").transform());
    t->Step();
    // Reached as a child by index, because a lookup by path does not return inactive objects.
    SceneObject& landmark = castle.transform().GetChild(0)->sceneObject();
    LegacyAnimation& player = *landmark.GetComponent<LegacyAnimation>();

    castle.SendMessage("Play");
    EXPECT_TRUE(landmark.activeSelf()) << "the landmark pops up";
    EXPECT_LT(Angle(landmark.transform().rotation(), kIdentity), 0.01f) << "upright in the world";
    // A clip is known by its file name without folder and extension.
    EXPECT_TRUE(player.IsPlaying("On3DBuilding"));
    EXPECT_FLOAT_EQ(castle.transform().localScale().x, 0.8f) << "no 2D growth in 3D mode";
    // Two frames last 0.033 s, safely more than the 0.01 s before the turning clip takes over.
    t->Step(2);
    EXPECT_TRUE(player.IsPlaying("RotateBuilding")) << "it turns after 0.01 s";

    events().AllPartAniStop();
    EXPECT_FALSE(landmark.activeSelf()) << "stopping hides it again";
}

INSTANTIATE_TEST_SUITE_P(Korean, Hotspots, ::testing::Values("Korean"));

}  // namespace
}  // namespace orv
