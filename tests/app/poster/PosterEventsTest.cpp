// The events that tie the hotspots together belong to their world: raising them in one world
// reaches no hotspot or touch box of another, and a world that goes leaves the other's working.

#include <gtest/gtest.h>

#include <memory>

#include "app/poster/BoxColliderTouch.h"
#include "app/poster/Collider2D.h"
#include "app/poster/Collider3D.h"
#include "app/poster/PosterEvents.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// A 2D hotspot with its touch box and a 3D hotspot, both grown away from their rest scales.
struct Hotspots {
    explicit Hotspots(World& world)
        : flat(world.CreateObject("Country")), model(world.CreateObject("Model")) {
        flat.AddComponent<Collider2D>();
        SceneObject& touch = world.CreateObject("TouchBox", &flat.transform());
        box = &touch.AddComponent<BoxCollider>();
        touch.AddComponent<BoxColliderTouch>();
        world.CreateObject("Handle", &model.transform()).AddComponent<Collider3D>();
        flat.transform().SetLocalScale({2, 2, 2});
        model.transform().SetLocalScale({2, 2, 2});
    }
    bool AtRest() const { return flat.transform().localScale().x == 0.8f && model.transform().localScale().x == 0.01f; }
    bool Grown() const { return flat.transform().localScale().x == 2.0f && model.transform().localScale().x == 2.0f; }

    SceneObject& flat;
    SceneObject& model;
    BoxCollider* box = nullptr;
};

TEST(PosterEvents, TwoWorldsInOneProcessEachHearOnlyTheirOwn) {
    auto first = std::make_unique<test::TestWorld>();
    test::TestWorld second;
    Hotspots a(first->world());
    Hotspots b(second.world());

    first->world().system<PosterEvents>().AllPartAniStop();
    EXPECT_TRUE(a.AtRest());
    EXPECT_TRUE(b.Grown()) << "the other world's hotspots play on";

    first->world().system<PosterEvents>().boxColliderOnOffEvent.Raise(false);
    EXPECT_FALSE(a.box->enabled());
    EXPECT_TRUE(b.box->enabled()) << "the other world's touch boxes stay on";

    first.reset();  // its hotspots and touch boxes go with it
    PosterEvents& events = second.world().system<PosterEvents>();
    events.boxColliderOnOffEvent.Raise(false);
    EXPECT_FALSE(b.box->enabled());
    events.AllPartAniStop();
    EXPECT_TRUE(b.AtRest());
}

}  // namespace
}  // namespace orv
