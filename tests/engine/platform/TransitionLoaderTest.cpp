// The transition loader end to end: fade out, loading screen, asynchronous load, fade in; and
// the requests it refuses.

#include <gtest/gtest.h>

#include "engine/diag/Log.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Steps the loader through its phases with a fixed time step and checks fade, scene and loading
// screen after each one. An accepted Load goes from FadingOut through Loading to FadingIn and then
// to not busy; a refused one returns false and logs why. The step is a power of two, so the fades
// advance in exact fractions. The fixture starts each test in the Menu scene with the same
// settings.
constexpr float kDt = 0.125f;

class TransitionLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Write("Scenes/Menu.json", R"({"objects": [{"name": "MenuBand"}]})");
        t.Write("Scenes/Main.json", R"({"objects": [{"name": "Poster"}, {"name": "Canvas"}]})");
        t.Write("Resources/UI/Loading.json", R"({"objects": [{"name": "LoadingScreen"}]})");
        ASSERT_TRUE(t->scenes().LoadNow("Menu"));
        // The fade-out lasts 0.25, two steps of 0.125; the fade-in lasts 0.5, four steps. The
        // loading screen's name resolves to Resources/UI/Loading.json.
        loader().settings = {0.25f, 0.5f, "UI/Loading"};
    }
    TransitionLoader& loader() { return t->system<TransitionLoader>(); }

    test::TestWorld t;
};

TEST_F(TransitionLoaderTest, FadesOutShowsTheLoadingScreenLoadsAndFadesIn) {
    ASSERT_TRUE(loader().Load("Main"));
    EXPECT_EQ(loader().phase(), TransitionLoader::Phase::FadingOut);
    EXPECT_FLOAT_EQ(loader().progress(), 0.0f);
    t.Step(1, kDt);
    // One step covers 0.125 / 0.25 = 0.5 of the fade-out. The old scene is still partly visible,
    // so it stays and no loading screen is shown yet.
    EXPECT_FLOAT_EQ(loader().fadeAlpha(), 0.5f);
    EXPECT_EQ(t->Find("LoadingScreen"), nullptr);
    EXPECT_NE(t->Find("MenuBand"), nullptr);
    t.Step(1, kDt);
    EXPECT_FLOAT_EQ(loader().fadeAlpha(), 1.0f);
    // The step that completes the cover also enters Loading and creates the loading screen.
    EXPECT_EQ(loader().phase(), TransitionLoader::Phase::Loading);
    ASSERT_NE(loader().loadingScreen(), nullptr);
    EXPECT_EQ(t->Find("LoadingScreen"), loader().loadingScreen());

    // The load is asynchronous and takes no fixed number of steps, so the test steps until the
    // phase changes.
    ASSERT_TRUE(t.StepUntilReal([&] { return loader().phase() != TransitionLoader::Phase::Loading; }, 10.0, kDt));
    EXPECT_EQ(loader().phase(), TransitionLoader::Phase::FadingIn);
    EXPECT_FLOAT_EQ(loader().progress(), 1.0f);
    EXPECT_FLOAT_EQ(loader().fadeAlpha(), 1.0f) << "still covered while the new scene appears";
    EXPECT_NE(t->Find("Poster"), nullptr);
    EXPECT_EQ(t->Find("MenuBand"), nullptr);
    EXPECT_EQ(t->Find("LoadingScreen"), nullptr) << "the loading screen went at the end of that frame";
    EXPECT_EQ(t->scenes().activeSceneName(), "Main");

    // Each step takes off 0.125 / 0.5 = 0.25, and the transition ends when the fade reaches zero.
    const float fadeIn[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float alpha : fadeIn) {
        t.Step(1, kDt);
        EXPECT_FLOAT_EQ(loader().fadeAlpha(), alpha);
    }
    EXPECT_FALSE(loader().busy());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(TransitionLoaderTest, RefusesUnknownScenesAndASecondTransition) {
    EXPECT_FALSE(loader().Load("Nowhere"));
    // Joined to the scene folder this path would lead to the existing Main.json, yet it is
    // refused: a scene is asked for by name.
    EXPECT_FALSE(loader().Load("../Scenes/Main"));
    EXPECT_FALSE(loader().busy()) << "nothing fades for a scene that is not there";
    EXPECT_TRUE(Log::Contains("TransitionLoader: there is no scene 'Nowhere'"));

    ASSERT_TRUE(loader().Load("Main"));
    t.Step(1, kDt);
    EXPECT_FALSE(loader().Load("Menu"));
    EXPECT_TRUE(Log::Contains("TransitionLoader: 'Menu' refused: the transition to 'Main' is still running"));
    // The refused request leaves the running transition alone, which still ends in Main.
    ASSERT_TRUE(t.StepUntilReal([&] { return !loader().busy(); }, 10.0, kDt));
    EXPECT_EQ(t->scenes().activeSceneName(), "Main");
    EXPECT_TRUE(loader().Load("Menu")) << "the next transition may start once one ends";
}

// Back home, a mode pressed while the home screen still fades in starts at once: the fade turns
// back from where it stands, and the pressed scene comes.
TEST_F(TransitionLoaderTest, ALoadWhileTheNewSceneFadesInIsTakenAndTheFadeTurnsBack) {
    ASSERT_TRUE(loader().Load("Main"));
    ASSERT_TRUE(t.StepUntilReal([&] { return loader().phase() == TransitionLoader::Phase::FadingIn; }, 10.0, kDt));
    t.Step(1, kDt);
    ASSERT_FLOAT_EQ(loader().fadeAlpha(), 0.75f);
    EXPECT_TRUE(loader().Load("Menu"));
    EXPECT_EQ(loader().phase(), TransitionLoader::Phase::FadingOut);
    EXPECT_EQ(loader().sceneName(), "Menu");
    // The fade-out gains 0.5 a step, but just 0.25 is left from 0.75, so the value stops at 1
    // instead of passing it.
    t.Step(1, kDt);
    EXPECT_FLOAT_EQ(loader().fadeAlpha(), 1.0f) << "covered again in a quarter of the fade-out";
    // Turning back is possible only while fading in; once covered, the loader is busy with Menu
    // and refuses.
    EXPECT_FALSE(loader().Load("Main")) << "a second press while the screen is covered";
    ASSERT_TRUE(t.StepUntilReal([&] { return !loader().busy(); }, 10.0, kDt));
    EXPECT_EQ(t->scenes().activeSceneName(), "Menu");
    EXPECT_NE(t->Find("MenuBand"), nullptr);
    EXPECT_FLOAT_EQ(loader().fadeAlpha(), 0.0f);
}

TEST_F(TransitionLoaderTest, ASceneThatFailsToLoadFadesBackToTheOldOne) {
    // The scene file exists, so Load accepts it; the unknown component type shows up only when the
    // scene is loaded.
    t.Write("Scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    // A loading screen that cannot be read is logged, and the transition goes on without it.
    loader().settings.loadingScreen = "UI/Gone";
    ASSERT_TRUE(loader().Load("Broken"));
    ASSERT_TRUE(t.StepUntilReal([&] { return !loader().busy(); }, 10.0, kDt));
    // The old scene is still there because a failed load does not remove it.
    EXPECT_NE(t->Find("MenuBand"), nullptr);
    EXPECT_EQ(t->scenes().activeSceneName(), "Menu");
    EXPECT_FLOAT_EQ(loader().fadeAlpha(), 0.0f);
    EXPECT_TRUE(Log::Contains("TransitionLoader: scene 'Broken' did not load; staying where we were"));
    EXPECT_TRUE(Log::Contains("Resources: cannot read 'Resources/UI/Gone.json'"));
}

}  // namespace
}  // namespace orv
