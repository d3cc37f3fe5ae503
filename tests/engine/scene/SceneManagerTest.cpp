// Scene loading: single loads replace everything but kept objects, additive loads add, and an
// asynchronous load holds at 0.9 until activation is allowed.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Builds the text of a scene file with count objects named prefix plus index, with a comma before
// each object but the first. SceneOf(2, "menu") gives {"objects": [{"name": "menu0"},{"name":
// "menu1"}]}, and a count of 0 gives an empty array. The prefix goes in unescaped, so it must hold
// no quotes or backslashes.
std::string SceneOf(int count, const std::string& prefix) {
    std::string json = R"({"objects": [)";
    for (int i = 0; i < count; ++i) json += (i ? "," : "") + std::string(R"({"name": ")") + prefix + std::to_string(i) + "\"}";
    return json + "]}";
}

TEST(SceneManager, SingleLoadsReplaceAllButKeptObjectsAdditiveLoadsAdd) {
    test::TestWorld t;
    t.Write("Scenes/Menu.json", SceneOf(2, "menu"));
    t.Write("Scenes/Main.json", SceneOf(3, "main"));
    t.Write("Scenes/Menu1.json", SceneOf(1, "extra"));
    ASSERT_TRUE(t->scenes().LoadNow("Menu"));
    t->scenes().KeepAcrossLoads(*t->Find("menu0"));

    t->scenes().Load("Menu1", LoadMode::Additive);
    EXPECT_EQ(t->Find("extra0"), nullptr) << "Load takes effect at the next frame";
    t.Step();
    EXPECT_NE(t->Find("extra0"), nullptr);
    EXPECT_NE(t->Find("menu1"), nullptr);
    // An additive load leaves the active scene's name alone; the single load below changes it.
    EXPECT_EQ(t->scenes().activeSceneName(), "Menu");

    t->scenes().Load("Main");
    t.Step();
    EXPECT_EQ(t->scenes().activeSceneName(), "Main");
    EXPECT_NE(t->Find("menu0"), nullptr) << "kept across loads";
    EXPECT_EQ(t->Find("menu1"), nullptr);
    EXPECT_EQ(t->Find("extra0"), nullptr);
    // Four objects are the kept menu0 plus main0 to main2.
    EXPECT_EQ(t->objectCount(), 4u);
}

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    test::TestWorld t;
    t.Write("Scenes/Old.json", SceneOf(1, "old"));
    t.Write("Scenes/Big.json", SceneOf(300, "big"));
    ASSERT_TRUE(t->scenes().LoadNow("Old"));
    auto load = t->scenes().LoadAsync("Big");
    // This has to be cleared before the first step, or the load could activate as soon as it is
    // ready.
    load->allowActivation = false;
    ASSERT_TRUE(t.StepUntilReal([&] { return load->progress() >= 0.9f; }));
    // Five more frames tell a real hold at 0.9 from a value merely passing through.
    t.Step(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(t->Find("old0"), nullptr) << "the old scene stays while activation is held";

    load->allowActivation = true;
    t.Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(t->Find("old0"), nullptr);
    // big299 is the last of the 300 objects, so finding it shows that the list was created to its
    // end.
    EXPECT_NE(t->Find("big299"), nullptr);
}

TEST(SceneManager, AFaultyOrMissingSceneLeavesTheWorldAsItWas) {
    test::TestWorld t;
    t.Write("Scenes/Old.json", SceneOf(2, "old"));
    // The text is well-formed JSON; it fails on the component type, which is why the expected log
    // entry ends in that element's path.
    t.Write("Scenes/Broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(t->scenes().LoadNow("Old"));
    auto load = t->scenes().LoadAsync("Broken");
    load->allowActivation = false;  // a held load of a broken file still ends, and says why
    ASSERT_TRUE(t.StepUntilReal([&] { return load->isDone(); }));
    EXPECT_TRUE(load->failed());
    t->scenes().Load("Missing");
    t.Step();
    // The two objects are old0 and old1: neither failed load removed them or left an x behind.
    EXPECT_EQ(t->objectCount(), 2u);
    EXPECT_EQ(t->scenes().activeSceneName(), "Old");
    EXPECT_TRUE(Log::Contains("scene 'Broken' not loaded: Scenes/Broken.json: /objects/0/components/0/type"));
    EXPECT_TRUE(Log::Contains("cannot read 'Scenes/Missing.json'"));
}

}  // namespace
}  // namespace orv
