// The intro scene and the menu preloader that starts in it.

#include <gtest/gtest.h>

#include "app/shell/MenuAsyncCtrl.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/shell/BlockedFile.h"
#include "tests/app/shell/ShellWorld.h"

namespace orv {
namespace {

using test::ShellContent;
using test::ShellWorld;

TEST(Intro, MovesOnToTheMenuAfterThreeSeconds) {
    ShellContent content;
    ShellWorld w(content.path(), {});
    ASSERT_TRUE(w.Start("Intro"));
    w.Step(178);  // 2.97 s
    EXPECT_EQ(w.scene(), "Intro");
    // 184 frames make 3.07 s in all, so the change must fall between 2.97 s and 3.07 s.
    w.Step(6);
    EXPECT_EQ(w.scene(), "Menu");
}

struct IntroCase {
    const char* name;
    // A plain function pointer, so the actions in the table must be lambdas without captures.
    void (*act)(ShellWorld&);
};

TEST(Intro, MovesOnAtOnceOnItsButtonOrTheBackKey) {
    const IntroCase cases[] = {
        {"button", [](ShellWorld& w) { w.Press("Canvas/IntroButton"); }},
        {"back key", [](ShellWorld& w) { w.Back(); }},
    };
    ShellContent content;
    for (const IntroCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld w(content.path(), {});
        ASSERT_TRUE(w.Start("Intro"));
        w.Step(30);
        c.act(w);
        w.Step();
        ASSERT_EQ(w.scene(), "Menu");
        // A timer left running would load "Menu" a second time, and the scene's name would look
        // the same. The reference tells the two apart, because it goes empty when the object it
        // was taken from is destroyed.
        const Ref<SceneObject> menu = w->Find("LoadingCtrl");
        w.Step(180);  // past the intro's 3 s
        EXPECT_TRUE(menu) << "the intro's timer ended with the intro";
    }
}

TEST(Intro, ThePreloaderSurvivesSceneChangesActivatesMenu1AndHoldsMainAtNinetyPercent) {
    ShellContent content;
    ShellWorld w(content.path(), {});
    ASSERT_TRUE(w.Start("Intro"));
    w.Step();
    MenuAsyncCtrl* preloader = MenuAsyncCtrl::GetInstance();
    ASSERT_NE(preloader, nullptr);
    ASSERT_TRUE(preloader->async_arr0 && preloader->async_arr1);
    EXPECT_EQ(preloader->async_arr2, nullptr);
    // The load finishes in real time on a loader thread, so a fixed number of frames would not be
    // a reliable wait.
    ASSERT_TRUE(w.test().StepUntilReal([&] { return preloader->async_arr0->isDone(); }));
    EXPECT_EQ(w->scenes().loadedScenes(), (std::vector<std::string>{"Intro", "Menu1"}));
    EXPECT_FALSE(preloader->async_arr0->failed());

    // A load that is not yet allowed to activate stops at 0.9, so waiting for isDone() here would
    // not end.
    ASSERT_TRUE(w.test().StepUntilReal([&] { return preloader->async_arr1->progress() >= 0.9f; }));

    w.Press("Canvas/IntroButton");
    w.Step(30);
    EXPECT_EQ(w.scene(), "Menu");
    EXPECT_EQ(MenuAsyncCtrl::GetInstance(), preloader) << "the preloader is the one object kept across loads";
    EXPECT_NE(w->Find("MenuAsync"), nullptr);
    EXPECT_FLOAT_EQ(preloader->async_arr1->progress(), 0.9f) << "held";
    EXPECT_FALSE(preloader->async_arr1->isDone());
    // The held scene's object must not exist yet, even after the change from Intro to Menu.
    EXPECT_EQ(w->Find("MainPreloaded"), nullptr);
}

TEST(Intro, ThePreloadersLoadSceneRoutineHoldsTheLoadUntilNinetyPercentAndLogsItsProgress) {
    ShellContent content;
    // The pipe has to be in place before LoadAsync() opens the path, or the load would not find a
    // file to wait on.
    test::BlockedFile slow(content.path() / "Scenes/Slow.json");
    ShellWorld w(content.path(), {});
    ASSERT_TRUE(w.Start("Intro"));
    w.Step();
    MenuAsyncCtrl& preloader = *MenuAsyncCtrl::GetInstance();
    const std::shared_ptr<AsyncLoad> load = w->scenes().LoadAsync("Slow", LoadMode::Additive);
    preloader.StartRoutine(preloader.LoadScene(load));
    // These frames pass while the reader is blocked, so the routine sees 0% several times.
    w.Step(4);
    EXPECT_EQ(w->Find("Slow"), nullptr);
    slow.Release(R"({"objects": [{"name": "Slow"}]})");
    // The parse finishes before the next frame, so the routine sees 0% and then 90% only.
    ASSERT_TRUE(test::TestWorld::AwaitReal([&] { return load->progress() >= 0.9f; }));
    ASSERT_TRUE(w.test().StepUntil([&] { return load->isDone(); }, 3));
    EXPECT_NE(w->Find("Slow"), nullptr);

    std::vector<std::string> lines;
    // The number of frames spent at each percentage can vary, so repeats in a row are folded into
    // one line. A line that came back after a different one would still be kept and fail the
    // comparison.
    for (const std::string& line : Log::Texts(LogLevel::Info))
        if (lines.empty() || lines.back() != line) lines.push_back(line);  // one of each run of equal lines
    EXPECT_EQ(lines, (std::vector<std::string>{"Pro :0", "Loading progress: 0%", "Loading progress: 90%",
                                               "Press the space bar to continue"}));
}

}  // namespace
}  // namespace orv
