// The real globe scene from the built content: the menu opens it, a tap on a country's flag
// flies there and shows its landmark with narration, the back button flies back to the whole
// globe, and the home button returns to the menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/globe/OrbitCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/support/TestWorld.h"

namespace orv::test {
namespace {

// The fallback is a relative path, so without the variable the tests must run from the directory
// that holds build/content.
std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

// A source without a clip gives an empty name, so a comparison fails with a readable message
// instead of dereferencing null.
std::string ClipName(const AudioSource& source) { return source.clip() ? source.clip()->name : ""; }

// Runs the built globe scene once per language. The helpers look objects up anew on each call and
// turn world points or interface elements into taps at screen positions, so a test drives the
// scene through the same input a finger gives.
class GlobeSceneTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        t.emplace(Content(), prefs.path() / "preferences.json");
        (*t)->preferences().SetString("Language", GetParam());
        ASSERT_TRUE((*t)->scenes().LoadNow("Globe"));
        t->Step();
    }

    World& world() { return t->world(); }
    // A missing object fails the test but still yields a valid reference to a newly created one,
    // so the caller can go on. That object lacks the children and components the caller may
    // expect.
    SceneObject& Named(const std::string& path) {
        SceneObject* found = world().Find(path);
        if (!found) ADD_FAILURE() << "no active object at " << path;
        return found ? *found : world().CreateObject("missing " + path);
    }
    // Two steps are needed because the press falls in the next frame and the release in the one
    // after it.
    void Tap(Vec2 at) {
        t->script().Tap(world().time().frameCount + 1, at);
        t->Step(2);
    }
    // The depth of the projected point is dropped, so a point hidden behind the globe still yields
    // a tap, at the place on the screen where it would appear.
    void TapWorld(const Vec3& point) {
        const Vec3 screen = Camera::Main(world())->WorldToScreenPoint(point);
        Tap({screen.x, screen.y});
    }
    void TapUi(SceneObject& element) {
        const Rect r = element.GetComponent<RectTransform>()->screenRect();
        Tap({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
    }
    OrbitCamera& orbit() { return *world().FindComponent<OrbitCamera>(); }
    Transform& camera() { return orbit().transform(); }
    bool English() const { return std::string(GetParam()) == "English"; }

    // Declared before the world so that it is destroyed after it: the preferences file lies in
    // this directory.
    TempDir prefs;
    std::optional<TestWorld> t;
};

// Follows one round trip. The globe's rotation is stored first because the return is judged
// against it at the very end, after the flights there and back.
TEST_P(GlobeSceneTest, ATapOnAFlagFliesToTheCountryShowsItsLandmarkAndTheBackButtonReturns) {
    Transform& globe = Named("Earth").transform();
    const Quat globeAtStart = globe.rotation();
    SceneObject& korea = Named("Earth/Marker_13");
    TapWorld(korea.transform().position());
    ASSERT_EQ(orbit().phase, CAMERAPHASE::TRANSLATE) << "the tap starts the flight";
    EXPECT_EQ(orbit().tmpTarget.get(), &korea);

    // 182 frames of 1/60 s make 3.03 s.
    t->Step(182);  // a little over 3 seconds
    ASSERT_EQ(orbit().phase, CAMERAPHASE::ORBIT);
    // Find returns null for an inactive object, so this checks that the panel is visible, and the
    // same call after leaving checks that it is hidden.
    SceneObject* info = world().Find("Canvas/BuildingInfo");
    ASSERT_NE(info, nullptr) << "the landmark information shows on arrival";
    EXPECT_EQ(info->transform().Find("Title")->sceneObject().GetComponent<Text>()->text,
              English() ? "Korea · Gyeongbok Palace" : "한국 · 경복궁");
    EXPECT_EQ(info->transform().Find("Picture")->sceneObject().GetComponent<UiImage>()->sprite,
              "Textures/Art/Landmark_13.png");
    SoundManager& sound = *SoundManager::GetInstance(world());
    EXPECT_EQ(ClipName(*sound.Voice), std::string("Audio/Voice/") + GetParam() + "/Landmark_13.ogg");
    EXPECT_TRUE(sound.Voice->isPlaying());
    EXPECT_GT(sound.Voice->volume(), 0);

    // The marker's forward points out of the globe. A dot product above 0.98 means that the camera
    // stands within about 11.5 degrees of straight above the country.
    const Vec3 toCamera = Normalized(camera().position() - korea.transform().position());
    EXPECT_GT(glm::dot(toCamera, korea.transform().forward()), 0.98f) << "Korea faces the camera";
    EXPECT_NEAR(Distance(camera().position(), korea.transform().position()), 50, 0.01f);
    EXPECT_GT(camera().up().y, 0.9f) << "north stays up";

    // The two languages share the work: the English run leaves by key, the Korean run by tapping
    // the button, so both ways are covered without a second flight.
    if (English()) {  // the back key presses the same button
        t->script().Key(world().time().frameCount + 1, "Escape");
        t->Step(2);
    } else {
        TapUi(Named("Canvas/BuildingInfo/BackBtn"));
    }
    EXPECT_EQ(world().Find("Canvas/BuildingInfo"), nullptr) << "hidden as the camera leaves";
    EXPECT_FALSE(sound.Voice->isPlaying()) << "the narration stops with it";
    // The camera backs away from the globe all the way, never closer to it than it left from
    // (a flight that grazes the surface fills the screen with one colour of sea), and arrives
    // where the orbit goes on.
    float away = Distance(camera().position(), globe.position());
    const float start = away;
    // The frame limit ends the loop if the flight never finishes, and the arrival checks below
    // then fail instead of the test hanging. About 187 frames have passed by now, which leaves
    // some 210 for the way back.
    while (orbit().phase == CAMERAPHASE::TRANSLATE && world().time().frameCount < 400) {
        t->Step();
        const float now = Distance(camera().position(), globe.position());
        // Compared with the previous frame and not with the start, so even a brief dip towards the
        // globe is caught; the 0.01 allows for rounding.
        EXPECT_GE(now, away - 0.01f) << "frame " << world().time().frameCount;
        EXPECT_GT(glm::dot(camera().forward(), Normalized(globe.position() - camera().position())), 0.99f)
            << "the globe stays in the middle of the view";
        away = now;
    }
    EXPECT_GT(away, start);
    const Vec3 arrived = camera().position();
    t->Step();
    // The flight placed the camera up to here and the orbit places it in this frame, so a
    // disagreement between the two would show as a jump.
    EXPECT_LT(Distance(camera().position(), arrived), 1.0f) << "no jump as the orbit takes over";
    EXPECT_EQ(orbit().target.get(), &Named("Earth"));
    EXPECT_NEAR(Distance(camera().position(), globe.position()), 200, 0.01f);
    EXPECT_LT(Angle(globe.rotation(), globeAtStart), 1.0f) << "the globe turns back to where it started";
}

TEST_P(GlobeSceneTest, FarSideFlagsTakeNoTapF3ShowsTheDebugOverlayAndHomeGoesToTheMenu) {
    SceneObject& brazil = Named("Earth/Marker_03");  // behind the globe in the first view
    // A precondition of the test: the marker's forward must point away from the camera. If the
    // first view changed and Brazil came to the front, the tap below would prove nothing.
    ASSERT_LT(glm::dot(brazil.transform().forward(), camera().position() - brazil.transform().position()), 0);
    TapWorld(brazil.transform().position());
    EXPECT_EQ(orbit().phase, CAMERAPHASE::ORBIT) << "a press through the globe does nothing";

    EXPECT_EQ(world().Find("Canvas/DebugOverlay"), nullptr) << "the debug overlay starts hidden";
    t->script().Key(world().time().frameCount + 1, "F3");
    t->Step(2);
    SceneObject& overlay = Named("Canvas/DebugOverlay");
    EXPECT_EQ(overlay.transform().Find("FarText")->sceneObject().GetComponent<Text>()->text, "FarClip : 1000");
    const std::string back = overlay.transform().Find("BackText")->sceneObject().GetComponent<Text>()->text;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It must hold before the next line, which cuts off these five characters and throws if no
    // number follows.
    ASSERT_EQ(back.rfind("BG : ", 0), 0u) << back;
    EXPECT_NEAR(std::stof(back.substr(5)), Named("OrbitCamera/BackgroundPlane").transform().position().z, 0.01f);

    TapUi(Named("Canvas/HomeBtn"));
    // LoadingCtrl stands for the menu having loaded. The change of scene takes an unknown number
    // of frames, hence the wait on a condition with a limit.
    EXPECT_TRUE(t->StepUntilReal([&] { return world().Find("LoadingCtrl") != nullptr; }, 120.0));
}

// The same string is the stored preference and the folder name in the voice clip paths, so its
// spelling must match both.
INSTANTIATE_TEST_SUITE_P(Languages, GlobeSceneTest, ::testing::Values("Korean", "English"));

TEST(GlobeMenuTest, TheMenuButtonOpensTheGlobe) {
    TempDir prefs;
    TestWorld t(Content(), prefs.path() / "preferences.json");
    ASSERT_TRUE(t->scenes().LoadNow("Menu"));
    t.Step();
    // The button is looked up under MainBand only after this message and one further frame,
    // because its screen rectangle is needed for the tap.
    t->Find("LoadingCtrl")->SendMessage("SceneChange", std::string("Main"), MessageReceiver::Required);
    t.Step();
    SceneObject* button = t->Find("Canvas/MainBand/GlobeButton");
    ASSERT_NE(button, nullptr);
    const Rect r = button->GetComponent<RectTransform>()->screenRect();
    t.script().Tap(t->time().frameCount + 1, {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
    EXPECT_TRUE(t.StepUntilReal([&] { return t->Find("GlobeViewCtrl") != nullptr; }, 120.0));
}

}  // namespace
}  // namespace orv::test
