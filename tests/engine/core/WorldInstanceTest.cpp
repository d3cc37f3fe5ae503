// A controller's one instance per world: each world has its own slot, a slot reads empty once its
// controller is destroyed, and a caller outside every component reaches the latest world's.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace orv {
namespace {

class Switch {
public:
    virtual ~Switch() = default;
    virtual int Mode() const = 0;
};

class Controller : public Component, public Switch {
public:
    int Mode() const override { return 7; }
};

Controller& MakeController(World& world) {
    Controller& controller = world.CreateObject("Controller").AddComponent<Controller>();
    world.SetInstance<Controller>(controller);
    world.SetInstance<Switch>(controller);
    return controller;
}

TEST(WorldInstance, TwoWorldsNeverShareOneAndADestroyedControllerLeavesItsSlotEmpty) {
    World first;
    auto second = std::make_unique<World>();
    Controller& inFirst = MakeController(first);
    Controller& inSecond = MakeController(*second);

    EXPECT_EQ(first.FindInstance<Controller>(), &inFirst);
    EXPECT_EQ(second->FindInstance<Controller>(), &inSecond);
    ASSERT_NE(first.FindInstance<Switch>(), nullptr) << "found under the interface it implements";
    EXPECT_EQ(first.FindInstance<Switch>()->Mode(), 7);
    EXPECT_EQ(InstanceInLatestWorld<Controller>(), &inSecond);

    second->Destroy(inSecond.sceneObject());
    second->Step(1.0f / 60.0f);
    EXPECT_EQ(second->FindInstance<Controller>(), nullptr);
    EXPECT_EQ(second->FindInstance<Switch>(), nullptr);
    EXPECT_EQ(first.FindInstance<Controller>(), &inFirst) << "the other world keeps its own";

    second.reset();
    EXPECT_EQ(World::Latest(), &first);
    EXPECT_EQ(InstanceInLatestWorld<Controller>(), &inFirst);
}

TEST(WorldInstance, AnUnsetSlotIsEmpty) {
    World world;
    EXPECT_EQ(world.FindInstance<Controller>(), nullptr);
}

}  // namespace
}  // namespace orv
