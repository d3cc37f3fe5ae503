// A canvas in the world: laid out in its own units on its plane, drawn by the cameras that see
// its layer, and pressed through a camera's ray against that plane, competing with colliders.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/physics/EventRecorder.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace orv {
namespace {

// A 400 x 200 canvas scaled to 4 x 2 world units, 6 units in front of a perspective camera at
// the origin, turned 35 degrees about y and tilted 25 about x, so its rectangle is no axis-aligned
// rectangle on screen. Left and Right are 120-unit buttons centred at (-100, 0) and (100, 30),
// Right raised so that a canvas read upside down would be caught.
class WorldCanvasTest : public ::testing::Test {
public:
    WorldCanvasTest() {
        Camera& made = t->CreateObject("Camera").AddComponent<Camera>();
        camera = &made;
        canvas = &t.AddCanvas("Board");
        canvas->renderMode = CanvasRenderMode::World;
        canvas->worldSize = {400, 200};
        canvas->transform().SetLocalPosition({0.5f, 0.3f, 6});
        canvas->transform().SetLocalRotation(Euler(25, 35, 0));
        canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        AddButton("Left", {-100, 0}).clicked.Subscribe<&WorldCanvasTest::ClickedLeft>(this);
        AddButton("Right", {100, 30}).clicked.Subscribe<&WorldCanvasTest::ClickedRight>(this);
    }

    Button& AddButton(const std::string& name, Vec2 at) {
        SceneObject& object = t.AddRect(name, *canvas, {.size = {120, 120}, .position = at});
        object.AddComponent<UiImage>();
        return object.AddComponent<Button>();
    }
    // Where a point of the canvas (canvas units) appears on screen.
    Vec2 OnScreen(Vec2 canvasPoint) const {
        const Vec3 world{canvas->transform().localToWorld() * Vec4(canvasPoint, 0, 1)};
        return Vec2(camera->WorldToScreenPoint(world));
    }
    void ClickedLeft() { clicks.push_back("Left"); }
    void ClickedRight() { clicks.push_back("Right"); }

    test::UiTestWorld t;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(WorldCanvasTest, APressThroughTheCameraLandsOnTheButtonUnderItOnTheTiltedPlane) {
    struct Case {
        const char* label;
        Vec2 canvasPoint;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"middle of Left", {-100, 0}, {"Left"}},
        {"near the top right corner of Right", {150, 85}, {"Right"}},
        {"under Right", {100, -45}, {}},
        {"between the buttons", {0, 0}, {}},
        {"above Left, still on the canvas", {-100, 80}, {}},
        {"beside the canvas", {260, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clicks.clear();
        t.Tap(OnScreen(c.canvasPoint));
        EXPECT_EQ(clicks, c.expected);
    }
    // Screen-space hit tests never see a world canvas, even where its units read as pixels.
    EXPECT_EQ(t.ui().Raycast({540, 0}), nullptr);
    EXPECT_NE(t.ui().RaycastThrough(*camera, OnScreen({-100, 0}), 100), nullptr);
    EXPECT_EQ(t.ui().RaycastThrough(*camera, OnScreen({-100, 0}), 5), nullptr) << "the canvas lies farther than 5";
}

TEST_F(WorldCanvasTest, APressGoesToWhicheverIsNearerAlongTheRayTheCanvasOrACollider) {
    SceneObject& box = t->CreateObject("Box");
    box.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    box.AddComponent<test::EventRecorder>();
    const Vec2 at = OnScreen({-100, 0});
    const Vec3 onLeft = camera->ScreenPointToRay(at).GetPoint(1);  // unit direction from the origin
    for (const float distance : {3.0f, 9.0f}) {
        SCOPED_TRACE(distance);
        test::EventRecorder::events().clear();
        clicks.clear();
        box.transform().SetLocalPosition(onLeft * distance);
        t.Tap(at);
        if (distance < 6) {
            EXPECT_EQ(test::EventRecorder::events(), (std::vector<std::string>{"down Box", "up Box"}));
            EXPECT_TRUE(clicks.empty());
        } else {
            EXPECT_TRUE(test::EventRecorder::events().empty());
            EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
        }
    }
}

TEST_F(WorldCanvasTest, ACameraThatDoesNotSeeTheCanvasLayerNeitherDrawsNorPressesIt) {
    NullRenderDevice device;
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) -> std::optional<Image> { return std::nullopt; }};
    UiRenderer renderer{textures};
    for (const bool sees : {true, false}) {
        SCOPED_TRACE(sees ? "sees the layer" : "culls the layer");
        canvas->sceneObject().SetLayer(5);
        camera->cullingMask = sees ? -1 : ~(1 << 5);
        DrawList frame;
        CameraPass pass;
        pass.camera = camera;
        frame.cameras.push_back(pass);
        renderer.AddUi(t.world(), frame);
        EXPECT_TRUE(frame.ui.empty()) << "a world canvas draws in no screen overlay";
        ASSERT_EQ(frame.cameras[0].worldUi.size(), sees ? 1u : 0u);
        if (sees) {
            const WorldUiDraw& board = frame.cameras[0].worldUi[0];
            EXPECT_EQ(board.model, canvas->transform().localToWorld());
            ASSERT_EQ(board.ui.size(), 2u);
            EXPECT_EQ(std::get<UiImageDraw>(board.ui[0]).rect, (Rect{{-160, -60}, {-40, 60}})) << "in canvas units";
        }
        clicks.clear();
        t.Tap(OnScreen({-100, 0}));
        EXPECT_EQ(clicks.size(), sees ? 1u : 0u);
    }
}

}  // namespace
}  // namespace orv
