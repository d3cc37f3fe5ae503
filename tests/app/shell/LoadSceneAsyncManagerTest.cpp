// The generic asynchronous scene load with a progress callback.

#include <gtest/gtest.h>

#include "app/shell/LoadSceneAsyncManager.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/shell/BlockedFile.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Runs the load routine on a component of the current scene while the next scene's file is held
// back, then releases the file and watches the scene change. BlockedFile makes the waiting phase
// as long as the test needs, whatever the speed of the disk.
TEST(LoadSceneAsyncManager, ReportsTheLoadsProgressEveryFrameUntilTheSceneIsIn) {
    test::TestWorld t;
    test::BlockedFile next(t.contentRoot() / "Scenes/Next.json");
    ASSERT_TRUE(t.LoadScene("Here", R"({"objects": [{"name": "Runner"}]})"));
    Component& runner = *t->Find("Runner")->AddComponent("ObjectSwitch");
    std::vector<float> reported;
    runner.StartRoutine(LoadSceneAsyncManager::LoadSceneAsyncByName(t.world(), "Next", [&](float p) { reported.push_back(p); }));
    // StartRoutine already runs up to the first wait, so one report exists before any Step; ten
    // steps then make 11.
    ASSERT_EQ(reported, std::vector<float>{0.0f}) << "the first report comes at once";
    t.Step(10);
    EXPECT_EQ(reported, std::vector<float>(11, 0.0f)) << "one report a frame while the file is unreadable";
    EXPECT_EQ(t->scenes().activeSceneName(), "Here");

    next.Release(R"({"objects": [{"name": "There"}]})");
    // Parsing takes real time, so a fixed number of frames would not be enough here.
    ASSERT_TRUE(t.StepUntilReal([&] { return t->scenes().activeSceneName() == "Next"; }));
    EXPECT_NE(t->Find("There"), nullptr);
    EXPECT_FLOAT_EQ(reported.back(), 0.9f) << "the last report: parsed, waiting to activate";
    for (const float p : reported) EXPECT_LE(p, 0.9f);
}

}  // namespace
}  // namespace orv
