// A collider on a UI element lives on the screen: it meets world triggers where the main camera
// shows them under it, hears presses through the UI, and rays pass it by.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/EventRecorder.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace orv {
namespace {

using Events = std::vector<std::string>;

class ScreenSpaceColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera looks down +Z at a unit zone 5 units away, about 125 px wide at the screen's centre.
        ASSERT_TRUE(t.LoadScene("Drop", R"({"objects": [
          {"name": "Camera", "components": [{"type": "Camera"}]},
          {"name": "Zone", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "EventRecorder"}]},
          {"name": "Canvas", "components": [{"type": "RectTransform"},
            {"type": "Canvas", "fields": {"scaleMode": 0}}], "children": [
            {"name": "Flag", "position": [400, 0, 0], "components": [
              {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "UiImage"},
              {"type": "BoxCollider"}, {"type": "EventRecorder"}]}]}
        ]})"));
        flag = &t->Find("Canvas")->transform().Find("Flag")->sceneObject();
        test::EventRecorder::events().clear();
    }
    Events Take(int frames = 1) {
        t.Step(frames, 0.02f);
        return std::exchange(test::EventRecorder::events(), {});
    }
    void MoveFlag(float x, float y) { flag->transform().SetLocalPosition({x, y, 0}); }

    test::UiTestWorld t;
    SceneObject* flag = nullptr;
    const Events kBothEnter{"enter Zone Flag", "enter Flag Zone"};
};

TEST_F(ScreenSpaceColliderTest, EntersWhereTheCameraShowsTheZoneUnderIt) {
    EXPECT_EQ(Take(3), Events{});
    MoveFlag(100, 40);  // the rectangles' edges overlap by a few pixels
    EXPECT_EQ(Take(), kBothEnter);
    EXPECT_EQ(Take(5), Events{}) << "staying over the zone is no new entry";
    MoveFlag(-400, 0);
    EXPECT_EQ(Take(), Events{});
    MoveFlag(0, 0);
    EXPECT_EQ(Take(), kBothEnter);

    flag->SetActive(false);  // a hidden flag leaves; shown again it enters again
    Take();
    flag->SetActive(true);
    EXPECT_EQ(Take(), kBothEnter);
}

TEST_F(ScreenSpaceColliderTest, ItsSizeAndCentreCutThePartOfTheRectangleThatCounts) {
    BoxCollider& collider = *flag->GetComponent<BoxCollider>();
    collider.size = {0.2f, 0.2f, 1};
    MoveFlag(100, 40);  // the rectangle overlaps the zone's edge; its middle fifth does not
    EXPECT_EQ(Take(), Events{});
    collider.center = {-0.4f, 0, 0};  // the counting part moves to the rectangle's left edge
    EXPECT_EQ(Take(), kBothEnter);
}

TEST_F(ScreenSpaceColliderTest, ZonesBehindTheCameraAreNeverMet) {
    t->Find("Zone")->transform().SetPosition({0, 0, -5});
    MoveFlag(0, 0);
    EXPECT_EQ(Take(3), Events{});
}

TEST_F(ScreenSpaceColliderTest, UiPressesReachItAndRaysPassIt) {
    MoveFlag(0, 0);
    Take();
    test::EventRecorder::events().clear();
    t.script().Tap(t->time().frameCount + 1, {640, 360});
    EXPECT_EQ(Take(3), (Events{"down Flag", "up Flag"})) << "the UI takes the press; the zone behind does not";
    const std::optional<RaycastHit> hit = t->system<Physics>().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Zone");
}

}  // namespace
}  // namespace orv
