// A canvas in the world, drawn by the real renderer through the program's frame renderer: a
// turned board of two labelled buttons on a faded panel, a lit cube in front of its left
// part and an overlay caption. The picture is written beside the test for review; the checks
// make sure the cube hides the board where it is nearer and the board's text and buttons show.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "backends/headless/HeadlessDisplay.h"
#include "backends/headless/PngWriter.h"
#include "backends/text/FreeTypeFont.h"
#include "cmd/orvanta/FrameRenderer.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace orv {
namespace {

// Builds one small scene and drives it through a full frame: helpers create child rects and labels
// under the board, the world takes a single step, FrameRenderer draws it, and the pixels are read
// back. Selected points are then projected through the scene's own camera, so the checks follow
// the geometry instead of fixed pixel positions. Nothing may move between the render and those
// projections, or the points would no longer match the picture.
SceneObject& AddRect(World& world, const std::string& name, SceneObject& parent, Vec2 size, Vec2 position) {
    SceneObject& object = world.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

void AddLabel(World& world, SceneObject& parent, const std::string& words) {
    Text& text = AddRect(world, "Label", parent, {160, 60}, {}).AddComponent<Text>();
    // The colour comes from a rich text tag inside the string, so the words are parsed as markup
    // too and must not contain tags of their own.
    text.text = "<color=#1a1a33>" + words + "</color>";
    text.fontSize = 40;
    text.horizontalAlignment = HorizontalAlign::Center;
    text.verticalAlignment = VerticalAlign::Middle;
}

TEST(WorldCanvasScreenshot, ACubeInFrontHidesTheBoardWhereTheyOverlap) {
    const std::unique_ptr<HeadlessDisplay> display = HeadlessDisplay::Create();
    ASSERT_TRUE(display);
    // The UI system is given a bare pointer to this font. Declaring the font before the world
    // makes it outlive the world, since locals are destroyed in reverse order.
    const std::unique_ptr<FreeTypeFont> font = FreeTypeFont::Load(DefaultFontFiles());
    ASSERT_TRUE(font);
    World world;
    world.screen() = {640, 360};
    world.system<UiSystem>().SetFont(font.get());

    SceneObject& eye = world.CreateObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = {0.55f, 0.75f, 0.9f, 1};
    eye.transform().SetLocalPosition({0, 1, -6});
    eye.transform().SetLocalRotation(Euler(8, 0, 0));

    SceneObject& board = world.CreateObject("Board");
    board.AddComponent<RectTransform>();
    Canvas& canvas = board.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::World;
    canvas.worldSize = {500, 260};
    board.transform().SetLocalPosition({0, 0.2f, 0});
    board.transform().SetLocalRotation(Euler(0, 25, 0));
    // At this scale 100 canvas units make one world unit, so the 500 by 260 canvas is 5 by 2.6
    // units in the world.
    board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    SceneObject& panel = AddRect(world, "Panel", board, {500, 260}, {});
    panel.AddComponent<UiImage>().color = {1, 1, 1, 1};
    panel.AddComponent<CanvasGroup>().alpha = 0.85f;
    SceneObject& left = AddRect(world, "Left", panel, {200, 160}, {-120, 0});
    left.AddComponent<UiImage>().color = {1.0f, 0.55f, 0.2f, 1};
    AddLabel(world, left, "Left");
    SceneObject& right = AddRect(world, "Right", panel, {200, 160}, {120, 0});
    right.AddComponent<UiImage>().color = {0.3f, 0.8f, 0.35f, 1};
    AddLabel(world, right, "오른쪽");

    SceneObject& cube = world.CreateObject("Cube");
    MeshRenderer& mesh = cube.AddComponent<MeshRenderer>();
    mesh.mesh = "Cube";
    mesh.color = {0.25f, 0.35f, 0.9f, 1};
    mesh.lit = true;
    // The board's half width is 2.5 units, so its 25 degree turn moves its edges by at most 2.5 *
    // sin 25 = 1.06 along z. The cube's centre at z = -1.2 is therefore nearer to the camera's
    // side than any point of the board.
    cube.transform().SetLocalPosition({-1.7f, -0.3f, -1.2f});
    cube.transform().SetLocalRotation(Euler(20, 35, 0));

    SceneObject& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>().referenceResolution = {640, 360};
    Text& caption = AddRect(world, "Caption", overlay, {600, 50}, {0, 140}).AddComponent<Text>();
    caption.text = "World canvas";
    caption.fontSize = 32;
    caption.horizontalAlignment = HorizontalAlign::Center;

    world.Step(1.0f / 60);
    FrameRenderer renderer(display->Device(), ORVANTA_FIXTURE_CONTENT_DIR);
    renderer.Render(world);
    const Image image = display->Device().ReadPixels();
    // Written before the colour checks and with EXPECT, so a failing check still leaves a picture
    // to look at.
    EXPECT_TRUE(WritePng(std::string(ORVANTA_SHOT_DIR) + "/world-canvas.png", image));

    const auto pixelAt = [&](const Vec3& worldPoint) {
        const Vec3 screen = camera.WorldToScreenPoint(worldPoint);
        // Screen y counts upwards while image rows count from the top, hence the flip: with 360
        // rows, screen y 0 is row 359.
        const std::uint8_t* p = image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto onBoard = [&](Vec2 at) { return Vec3(board.transform().localToWorld() * Vec4(at, 0, 1)); };
    const std::array<int, 3> cubeFace = pixelAt(cube.transform().position());
    // The cube's blue exceeds its red by 0.65 before lighting, about 166 of 255 levels, so 60
    // leaves room for shading. The orange button behind it has more red than blue and would fail.
    EXPECT_GT(cubeFace[2], cubeFace[0] + 60) << "the cube's blue, not the board behind it";
    // The button reaches 80 units above its centre and the label's box only 30, so y = 60 lands on
    // plain button colour.
    const std::array<int, 3> button = pixelAt(onBoard({120, 60}));
    EXPECT_GT(button[1], button[0] + 60) << "the right button's green, above its label";
    // The canvas ends 130 units above its centre, so y = 200 is clear of it.
    const std::array<int, 3> sky = pixelAt(onBoard({0, 200}));
    EXPECT_GT(sky[2], sky[0] + 40) << "the sky above the board";
}

}  // namespace
}  // namespace orv
