// Template copies with their children, placed by the template's local or world placement, and
// objects destroyed after a delay.

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

TEST(Instantiate, CopiesChildrenAndPlacesTheRootLocallyOrInTheWorld) {
    test::TestWorld t;
    t.Write("Resources/Effect.json", R"({"objects": [
      {"id": 1, "name": "Effect", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
        {"name": "Spark", "position": [0, 1, 0]}]}]})");
    const auto effect = t->resources().Load("Effect");
    ASSERT_TRUE(effect);
    SceneObject& parent = t->CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({4, 4, 4});

    SceneObject* local = t->Instantiate(*effect, &parent.transform());
    ASSERT_NE(local, nullptr);
    // The template's position is scaled and moved by the parent: 10 + 4 * 1 = 14, 4 * 2 = 8 and 4
    // * 3 = 12. The scales multiply to 4 * 2 = 8.
    test::ExpectNear(local->transform().position(), {14, 8, 12}, "local");
    test::ExpectNear(local->transform().lossyScale(), {8, 8, 8}, "local scale");

    // The copy still becomes a child of the parent, but its local values must cancel the parent's:
    // a world scale of 2 under a parent scaled by 4 needs a local scale of 0.5.
    SceneObject* world = t->Instantiate(*effect, &parent.transform(), World::Placement::World);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->transform().parent(), &parent.transform());
    test::ExpectNear(world->transform().position(), {1, 2, 3}, "world");
    test::ExpectNear(world->transform().lossyScale(), {2, 2, 2}, "world scale");
    test::ExpectNear(world->transform().eulerAngles(), {0, 90, 0}, "world rotation");

    ASSERT_EQ(world->transform().childCount(), 1);  // children keep their place under the root
    const Transform& spark = *world->transform().GetChild(0);
    EXPECT_EQ(spark.sceneObject().name(), "Spark");
    // The child's offset of 1 along y is doubled by the root's scale, giving 2 + 2 = 4. The
    // rotation about y leaves it unchanged.
    test::ExpectNear(spark.position(), {1, 4, 3}, "child");
}

TEST(Instantiate, DelayedDestroyWaitsForItsFrameTime) {
    test::TestWorld t;
    // A Ref tests false once its object is destroyed, so it can be asked afterwards where a plain
    // pointer could not.
    Ref<SceneObject> later = &t->CreateObject("Later");
    Ref<SceneObject> now = &t->CreateObject("Now");
    Ref<SceneObject> gone = &t->CreateObject("Gone");
    t->Destroy(*later, 0.5f);
    t->Destroy(*now, 0);
    t->Destroy(*gone, 0.2f);
    t->Destroy(*gone);  // destroyed meanwhile: the delayed entry is skipped
    t.Step(1, 0.1f);
    EXPECT_FALSE(now);
    EXPECT_FALSE(gone);
    // Time reaches 0.4 here. This passes the 0.2 due time of the object that is already gone,
    // while the 0.5 entry has to wait for the fifth step.
    t.Step(3, 0.1f);
    EXPECT_TRUE(later);
    t.Step(1, 0.1f);
    EXPECT_FALSE(later);
}

}  // namespace
}  // namespace orv
