// Presses on a poster-like fixture: a camera facing 21 box colliders in a grid (one rotated and
// stretched, one rotated under a stretched parent, one turned away, one disabled, one on an
// inactive object, one trigger), driven by scripted touches. Presses reach the object under the
// finger, releases reach the pressed object wherever they happen, and the UI sees presses first.

#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PointerRouter.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/EventRecorder.h"
#include "tests/engine/physics/RectUiHandler.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

using Events = std::vector<std::string>;
using nlohmann::json;

constexpr int kCountries = 21;
constexpr int kRotatedBar = 3, kUnderStretchedParent = 7, kDisabled = 10, kInactive = 12, kTrigger = 15, kTurned = 18;

std::string Country(int i) { return "Country" + std::to_string(i); }

// Seven columns, three rows on the plane z = 0, seen by a camera 10 units in front.
std::string PosterScene() {
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}});
    for (int i = 1; i <= kCountries; ++i) {
        const int column = (i - 1) % 7, row = (i - 1) / 7;
        const json position = {(column - 3) * 2.0, (1 - row) * 2.5, 0};
        json collider = {{"type", "BoxCollider"}};
        json country = {{"name", Country(i)}, {"position", position}};
        if (i == kRotatedBar) country.update({{"rotation", {0, 0, 45}}, {"scale", {1.6, 0.4, 1}}});
        if (i == kTurned) country["rotation"] = {0, 60, 0};
        if (i == kDisabled) collider["enabled"] = false;
        if (i == kInactive) country["active"] = false;
        if (i == kTrigger) collider["fields"] = {{"isTrigger", true}};
        country["components"] = {collider, {{"type", "EventRecorder"}}};
        if (i == kUnderStretchedParent) {
            // Turned a quarter under a parent stretched along x: 2 wide and 1 high on screen.
            country["position"] = {0, 0, 0};
            country["rotation"] = {0, 0, 90};
            objects.push_back({{"name", "Stretch"}, {"position", position}, {"scale", {2, 1, 1}}, {"children", {country}}});
        } else {
            objects.push_back(country);
        }
    }
    return json{{"objects", objects}}.dump();
}

class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene("Poster", PosterScene()));
        test::EventRecorder::events().clear();
    }

    SceneObject& Get(int country) {
        for (const auto& object : t->objects())
            if (object->name() == Country(country)) return *object;
        throw std::runtime_error("no " + Country(country));
    }
    // Where a world point appears on screen.
    Vec2 ScreenOf(const Vec3& world) { return Vec2(Camera::Main(t.world())->WorldToScreenPoint(world)); }
    Vec2 ScreenOf(int country) { return ScreenOf(Get(country).transform().position()); }

    int NextFrame() { return t->time().frameCount + 1; }
    void Touch(InputEventKind kind, const Vec2& at, int id = 0) { t.script().At(NextFrame(), InputEvent::Touch(kind, id, at)); }
    // A tap: down this frame, up the next; two frames pass.
    Events Tap(const Vec2& at) {
        t.script().Tap(NextFrame(), at);
        t.Step(2);
        return std::exchange(test::EventRecorder::events(), {});
    }

    test::TestWorld t;
};

TEST_F(PointerRouterTest, EachTapReachesTheCountryUnderTheFingerExceptDisabledAndInactiveOnes) {
    for (int i = 1; i <= kCountries; ++i) {
        const Events expected =
            i == kDisabled || i == kInactive ? Events{} : Events{"down " + Country(i), "up " + Country(i)};
        EXPECT_EQ(Tap(ScreenOf(i)), expected) << Country(i);
    }
}

TEST_F(PointerRouterTest, PressesFollowTheTransformedShapeOfTheBox) {
    const Transform& bar = Get(kRotatedBar).transform();
    const Vec3 barCentre = bar.position();
    EXPECT_EQ(Tap(ScreenOf(bar.TransformPoint({0.45f, 0, 0}))), (Events{"down Country3", "up Country3"}))
        << "along the rotated long side";
    EXPECT_EQ(Tap(ScreenOf(barCentre + Vec3{0.72f, 0, 0})), Events{}) << "where an unrotated bar would be";

    const Vec3 stretched = Get(kUnderStretchedParent).transform().position();
    EXPECT_EQ(Tap(ScreenOf(stretched + Vec3{0.8f, 0, 0})), (Events{"down Country7", "up Country7"}));
    EXPECT_EQ(Tap(ScreenOf(stretched + Vec3{0, 0.8f, 0})), Events{});
}

TEST_F(PointerRouterTest, ReleaseReachesThePressedObjectWhereverItHappens) {
    t.script().Drag(NextFrame(), ScreenOf(4), ScreenOf(5), 5);
    t.Step(8);
    EXPECT_EQ(test::EventRecorder::events(), (Events{"down Country4", "up Country4"}));

    test::EventRecorder::events().clear();
    t.script().Drag(NextFrame(), {1, 1}, ScreenOf(5), 3);  // begins over nothing
    t.Step(6);
    EXPECT_EQ(test::EventRecorder::events(), Events{});
}

TEST_F(PointerRouterTest, ObjectsDeactivatedDestroyedOrSwitchedOffMeanwhileGetNoRelease) {
    const std::map<int, std::function<void(SceneObject&)>> meanwhile = {
        {5, [](SceneObject& o) { o.SetActive(false); }},
        {6, [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {8, [this](SceneObject& o) { t->Destroy(o); }},
        {9, [](SceneObject& o) { o.GetComponent<test::EventRecorder>()->SetEnabled(false); }},
    };
    for (const auto& [country, change] : meanwhile) {
        const Vec2 at = ScreenOf(country);
        Touch(InputEventKind::TouchDown, at);
        t.Step();
        change(Get(country));
        Touch(InputEventKind::TouchUp, at);
        t.Step(2);
        EXPECT_EQ(std::exchange(test::EventRecorder::events(), {}), Events{"down " + Country(country)}) << country;
    }
    Get(5).SetActive(true);
    t.Step(2);
    EXPECT_EQ(test::EventRecorder::events(), Events{}) << "coming back later brings no stale release";
}

TEST_F(PointerRouterTest, EachTouchIsRoutedOnItsOwn) {
    Touch(InputEventKind::TouchDown, ScreenOf(1), 0);
    Touch(InputEventKind::TouchDown, ScreenOf(2), 1);
    t.Step();
    Touch(InputEventKind::TouchDown, ScreenOf(3), 2);
    Touch(InputEventKind::TouchUp, ScreenOf(9), 1);
    t.Step();
    Touch(InputEventKind::TouchUp, ScreenOf(3), 0);
    Touch(InputEventKind::TouchUp, ScreenOf(3), 2);
    t.Step(2);
    // Within a frame, touches are routed in the order they began.
    EXPECT_EQ(test::EventRecorder::events(), (Events{"down Country1", "down Country2", "up Country2",
                                                     "down Country3", "up Country1", "up Country3"}));
}

TEST_F(PointerRouterTest, TheUiTakesPressesFirstAndKeepsTheirMovesAndReleases) {
    const Vec2 one = ScreenOf(1);
    test::RectUiHandler ui({{one - Vec2{30, 30}, one + Vec2{30, 30}}});
    PointerRouter& router = t->system<PointerRouter>();
    router.SetUiHandler(&ui);

    t.script().Drag(NextFrame(), one, ScreenOf(2), 2);
    t.Step(5);
    EXPECT_EQ(ui.calls, (Events{"ui down 0 rect 0", "ui move 0", "ui move 0", "ui up 0"}));
    EXPECT_EQ(test::EventRecorder::events(), Events{}) << "the collider under the button sees nothing";

    ui.calls.clear();
    t.script().Drag(NextFrame(), ScreenOf(2), one, 2);
    t.Step(5);
    EXPECT_EQ(ui.calls, Events{}) << "the UI hears nothing of presses it did not take";
    EXPECT_EQ(std::exchange(test::EventRecorder::events(), {}), (Events{"down Country2", "up Country2"}));

    Touch(InputEventKind::TouchDown, one);
    t.Step();
    router.SetUiHandler(nullptr);  // the UI goes away while it holds a press
    Touch(InputEventKind::TouchUp, one);
    t.Step(2);
    EXPECT_EQ(ui.calls, (Events{"ui down 0 rect 0"}));
    EXPECT_EQ(Tap(one), (Events{"down Country1", "up Country1"}));
}

TEST_F(PointerRouterTest, LayerMaskAndTriggerSwitchLimitWhatCanBePressed) {
    PointerRouter& router = t->system<PointerRouter>();
    Get(4).SetLayer(3);
    router.layerMask = ~(1 << 3);
    EXPECT_EQ(Tap(ScreenOf(4)), Events{});
    EXPECT_EQ(Tap(ScreenOf(5)), (Events{"down Country5", "up Country5"}));

    router.triggers = QueryTriggers::Ignore;
    EXPECT_EQ(Tap(ScreenOf(kTrigger)), Events{});
}

// A board camera drawn over the main one, seeing only layer 8: presses on its objects go
// through it; elsewhere they fall through to the main camera unless the board clears the colour.
TEST_F(PointerRouterTest, PressesGoThroughTheTopmostCameraThatDrawsThePressedObject) {
    SceneObject& board = t->CreateObject("Board Camera");
    board.transform().SetPosition({100, 0, -10});
    Camera& camera = board.AddComponent<Camera>();
    camera.depth = 1;
    camera.main = false;
    camera.cullingMask = 1 << 8;
    camera.clearFlags = ClearFlags::Depth;
    SceneObject& piece = t->CreateObject("Piece");
    piece.transform().SetPosition({100, 0, 0});
    piece.SetLayer(8);
    piece.AddComponent<BoxCollider>();
    piece.AddComponent<test::EventRecorder>();
    const Vec2 centre = Vec2(camera.WorldToScreenPoint({100, 0, 0}));

    EXPECT_EQ(Tap(centre), (Events{"down Piece", "up Piece"}));  // Country11 lies under it for the main camera
    EXPECT_EQ(Tap(ScreenOf(1)), (Events{"down Country1", "up Country1"}));
    piece.SetLayer(0);  // now only the main camera draws it, and it is off that camera's screen
    EXPECT_EQ(Tap(centre), (Events{"down Country11", "up Country11"}));
    camera.clearFlags = ClearFlags::Color;
    EXPECT_EQ(Tap(ScreenOf(1)), Events{});
}

TEST_F(PointerRouterTest, WithoutAMainCameraPressesReachNothing) {
    const Vec2 at = ScreenOf(1);
    t->Find("Main Camera")->SetActive(false);
    EXPECT_EQ(Tap(at), Events{});
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace orv
