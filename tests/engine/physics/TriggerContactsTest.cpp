// Trigger entries at the fixed step: once per contact on both objects, again only after the pair
// separated, honouring the layer-collision matrix and dropping pairs whose colliders stop taking
// part. Overlap is exact for rotated boxes, not a bounding-box guess.

#include <gtest/gtest.h>

#include "engine/diag/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/EventRecorder.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

using Events = std::vector<std::string>;
constexpr float kFixedStep = 0.02f;  // one fixed step per frame

class TriggerTest : public ::testing::Test {
protected:
    // A trigger zone (size 2 at the origin) with a second, disabled recorder; a solid mover far away.
    void Load(const std::string& zone = R"("layer": 0)", const std::string& mover = R"("layer": 0)") {
        ASSERT_TRUE(t.LoadScene("Triggers", R"({"objects": [
          {"name": "Zone", )" + zone + R"(, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
            {"type": "EventRecorder"}, {"type": "EventRecorder", "enabled": false}]},
          {"name": "Mover", "position": [5, 0, 0], )" + mover + R"(, "components": [
            {"type": "BoxCollider"}, {"type": "EventRecorder"}]}
        ]})"));
        test::EventRecorder::events().clear();
        mover_ = t->Find("Mover");
    }
    SceneObject& mover() { return *mover_; }
    void MoveTo(const Vec3& position) { mover().transform().SetPosition(position); }
    Events TakeEvents(int fixedSteps = 1) {
        t.Step(fixedSteps, kFixedStep);
        return std::exchange(test::EventRecorder::events(), {});
    }

    test::TestWorld t;
    SceneObject* mover_ = nullptr;  // World::Find sees active objects only
    const Events kBothEnter{"enter Zone Mover", "enter Mover Zone"};
};

TEST_F(TriggerTest, EntersOnceWhileStayingAndAgainAfterLeaving) {
    Load();
    EXPECT_EQ(TakeEvents(3), Events{});
    MoveTo({1.2f, 0, 0});
    t.Step(1, 0.005f);
    EXPECT_EQ(test::EventRecorder::events(), Events{}) << "contacts wait for the fixed step";
    EXPECT_EQ(TakeEvents(), kBothEnter);
    MoveTo({1.4f, 0.3f, 0});
    EXPECT_EQ(TakeEvents(5), Events{}) << "staying inside is no new entry";
    MoveTo({3, 0, 0});
    EXPECT_EQ(TakeEvents(), Events{});
    MoveTo({0, 0, 0});
    EXPECT_EQ(TakeEvents(), kBothEnter);
}

TEST_F(TriggerTest, TouchingFacesCountAsContact) {
    Load();
    MoveTo({1.5f, 0, 0});  // the mover's face lies on the zone's
    EXPECT_EQ(TakeEvents(), kBothEnter);
}

TEST_F(TriggerTest, RotatedBoxesMeetOnlyWhereTheyTrulyOverlap) {
    Load(R"("rotation": [0, 0, 45], "scale": [0.5, 0.5, 0.5])");  // a unit diamond, corners 0.707 out
    MoveTo({1.1f, 1.1f, 0});  // bounding boxes overlap, the boxes do not
    EXPECT_EQ(TakeEvents(2), Events{});
    MoveTo({1.1f, 0, 0});  // the diamond's corner pokes into the mover
    EXPECT_EQ(TakeEvents(), kBothEnter);
}

TEST_F(TriggerTest, LayerMatrixIgnoresPairsAndRejoinsThemAsNewContacts) {
    Load(R"("layer": 0)", R"("layer": 4)");
    Physics& physics = t->system<Physics>();
    physics.IgnoreLayerCollision(0, 4);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 0)) << "the matrix is symmetric";
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 0));
    MoveTo({1, 0, 0});
    EXPECT_EQ(TakeEvents(3), Events{});

    physics.IgnoreLayerCollision(4, 0, false);
    EXPECT_EQ(TakeEvents(), kBothEnter);
    physics.IgnoreLayerCollision(0, 4);
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_EQ(physics.triggerContacts().contactCount(), 0u);
    physics.IgnoreLayerCollision(0, 4, false);
    EXPECT_EQ(TakeEvents(), kBothEnter) << "a pair the matrix dropped enters anew";

    mover().SetLayer(5);
    EXPECT_EQ(TakeEvents(), Events{}) << "a layer change keeps an unbroken contact";
}

TEST_F(TriggerTest, BadLayerIndicesAreReportedAndChangeNothing) {
    Load();
    Physics& physics = t->system<Physics>();
    physics.IgnoreLayerCollision(32, 0);
    physics.IgnoreLayerCollision(0, -1);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 32));
    EXPECT_EQ(Log::Count(LogLevel::Error), 3u);
    for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, layer));
}

TEST_F(TriggerTest, DisabledDeactivatedOrDestroyedCollidersDropOutAndReenterAnew) {
    Load();
    MoveTo({1, 0, 0});
    EXPECT_EQ(TakeEvents(), kBothEnter);
    BoxCollider& collider = *mover().GetComponent<BoxCollider>();

    collider.SetEnabled(false);
    EXPECT_EQ(TakeEvents(2), Events{});
    collider.SetEnabled(true);
    EXPECT_EQ(TakeEvents(), kBothEnter);

    collider.SetEnabled(false);
    collider.SetEnabled(true);  // between two steps: the contact is still new
    EXPECT_EQ(TakeEvents(), kBothEnter);

    mover().SetActive(false);
    EXPECT_EQ(TakeEvents(), Events{});
    mover().SetActive(true);
    EXPECT_EQ(TakeEvents(), kBothEnter);

    t->Destroy(*t->Find("Zone"));
    EXPECT_EQ(TakeEvents(3), Events{});
    EXPECT_EQ(t->system<Physics>().triggerContacts().contactCount(), 0u);
}

TEST_F(TriggerTest, AColliderSwitchedOffByAnEntryHearsNothingOfIt) {
    Load();
    t->Find("Zone")->GetComponent<test::EventRecorder>()->react = [this] {
        mover().GetComponent<BoxCollider>()->SetEnabled(false);
    };
    MoveTo({1, 0, 0});
    EXPECT_EQ(TakeEvents(), Events{"enter Zone Mover"});
}

// The AR step turns poster content on: its colliders may be the first, so Physics (and its
// hooks) come to be while the world runs its hooks.
TEST(TriggerPairs, CollidersFirstEnabledInsideAFrameHookWork) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Late", R"({"objects": [
      {"name": "Content", "active": false, "children": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "EventRecorder"}]},
        {"name": "Piece", "components": [{"type": "BoxCollider"}, {"type": "EventRecorder"}]}]}
    ]})"));
    ASSERT_EQ(t->findSystem<Physics>(), nullptr);
    SceneObject* content = t->objects().front().get();
    bool shown = false;
    t->AddHook(FramePhase::Ar, [content, &shown] {
        if (shown) return;
        content->SetActive(true);
        shown = true;  // touches the running hook's captures after it added hooks
    });
    test::EventRecorder::events().clear();
    t.Step(3, 0.02f);
    EXPECT_EQ(test::EventRecorder::events(), (Events{"enter Zone Piece", "enter Piece Zone"}));
}

TEST(TriggerPairs, NeedATriggerAndTwoObjects) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("Pairs", R"({"objects": [
      {"name": "SolidA", "components": [{"type": "BoxCollider"}, {"type": "EventRecorder"}]},
      {"name": "SolidB", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "EventRecorder"}]},
      {"name": "Both", "position": [0, 5, 0], "components": [
        {"type": "BoxCollider"}, {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "EventRecorder"}]},
      {"name": "ZoneA", "position": [0, 10, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "EventRecorder"}]},
      {"name": "ZoneB", "position": [0, 10.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "EventRecorder"}]}
    ]})"));
    test::EventRecorder::events().clear();
    t.Step(2, kFixedStep);
    EXPECT_EQ(test::EventRecorder::events(), (Events{"enter ZoneA ZoneB", "enter ZoneB ZoneA"}))
        << "two solids never enter; colliders of one object never meet";
}

}  // namespace
}  // namespace orv
