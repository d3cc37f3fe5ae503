// Scenes written as files, turned into camera passes through the component registry.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Projection.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Fixture for scenes loaded from JSON. A test changes the scene through t, renders one or more
// frames, and checks the draw list together with what the device holds and how often each path was
// decoded. Tests that need another decoder build their own cache and renderer instead.
class SceneRendererTest : public ::testing::Test {
protected:
    // Renders one frame into a fresh list, so nothing carries over from an earlier frame except
    // what the renderer and the cache keep. Releases of live meshes and pictures also happen
    // through this call, so a test has to render again before it can see them.
    DrawList Render() {
        DrawList frame;
        renderer.AddCameraPasses(t.world(), frame);
        return frame;
    }

    // Members are built in this order and destroyed in reverse. The cache is given the device and
    // its decoder writes to decodes, and the renderer is given the device and the cache, so both
    // must stay below what they use.
    test::TestWorld t;
    NullRenderDevice device;
    std::map<std::string, int> decodes;
    // The decoder counts calls per path and returns the same small picture for any path, so
    // decodes shows which files were asked for and how often. It captures the fixture, which
    // outlives the cache inside it.
    TextureCache textures{device, [this](const std::string& path, const HalvingChoice&) -> std::optional<Image> {
                              ++decodes[path];
                              return Image::Filled(2, 2, {});
                          }};
    SceneRenderer renderer{device, textures};
};

// Covers which objects reach which pass. An inactive camera yields no pass, and inactive objects
// and disabled components yield no draws. A renderer is drawn when the bit of its layer is set in
// the camera's mask: 1 is bit 0, the layer of objects that name none, and 32 is 1 << 5, the layer
// of the card.
TEST_F(SceneRendererTest, EachActiveCameraSeesTheRenderersOnItsLayers) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Main Camera", "position": [0, 1, -10], "components": [{"type": "Camera", "fields": {
          "fieldOfView": 40, "clearFlags": 1, "backgroundColor": "#336699", "depth": 2, "cullingMask": 1}}]},
      {"id": 2, "name": "Ui Camera", "components": [{"type": "Camera", "fields": {"depth": -1, "cullingMask": 32}}]},
      {"id": 3, "name": "Off Camera", "active": false, "components": [{"type": "Camera"}]},
      {"id": 4, "name": "Globe", "position": [2, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
          "mesh": "Sphere", "texture": "Textures/Globe.png", "color": [1, 0.5, 0.5], "transparent": true}}]},
      {"id": 5, "name": "Card", "layer": 5, "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube"}}]},
      {"id": 6, "name": "Star", "components": [{"type": "SpriteRenderer", "fields": {
          "sprite": "Sprites/Star.png", "size": [2, 3]}}]},
      {"id": 7, "name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer"}]},
      {"id": 8, "name": "Disabled", "components": [{"type": "MeshRenderer", "enabled": false}]}
    ]})"));
    const DrawList frame = Render();
    // An assertion rather than an expectation, because the indexing below would run out of range
    // if a pass were missing.
    ASSERT_EQ(frame.cameras.size(), 2u);

    // The passes are expected in the order the scene lists the cameras: depth 2 stands before
    // depth -1. The depth is carried along in the pass.
    const CameraPass& main = frame.cameras[0];
    EXPECT_EQ(main.depth, 2);
    EXPECT_EQ(main.clear, ClearFlags::Depth);
    // The second pair of hex digits is green: 0x66 is 102, and 102 / 255 is 0.4.
    EXPECT_NEAR(main.clearColor.g, 0x66 / 255.0f, 1e-6f);
    EXPECT_EQ(main.view, ViewMatrix({0, 1, -10}, kIdentity));
    ASSERT_EQ(main.meshes.size(), 1u);  // the globe; the card is on layer 5
    EXPECT_TRUE(main.meshes[0].blend);
    EXPECT_TRUE(main.meshes[0].texture);
    EXPECT_EQ(main.meshes[0].color, (Color{1, 0.5f, 0.5f, 1}));
    // Column 3 of the model matrix holds the translation, here the globe's position.
    EXPECT_EQ(Vec3(main.meshes[0].model[3]), (Vec3{2, 0, 0}));
    ASSERT_EQ(main.sprites.size(), 1u);
    EXPECT_EQ(main.sprites[0].size, (Vec2{2, 3}));

    const CameraPass& ui = frame.cameras[1];
    ASSERT_EQ(ui.meshes.size(), 1u);  // only the card
    EXPECT_FALSE(ui.meshes[0].texture);
    // Cube and Sphere must resolve to different meshes; the handles are compared because the draw
    // does not carry the name.
    EXPECT_NE(ui.meshes[0].mesh, main.meshes[0].mesh);
    EXPECT_TRUE(ui.sprites.empty());
}

// Two renderers share one material: a new main texture reaches both at once; a renderer keeps
// its own part of the picture and its mask, and a grey material draws in luminance.
TEST_F(SceneRendererTest, RenderersSharingAMaterialFollowItsMainTexture) {
    // The renderers name a material by the id of the object that holds it, so Full and Grey need
    // ids. Piece also names a texture of its own, which must lose to the material's.
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 1, "name": "Full", "components": [{"type": "Material", "fields": {"mainTexture": "A.png"}}]},
      {"id": 2, "name": "Grey", "components": [{"type": "Material", "fields": {"mainTexture": "A.png", "luminance": true}}]},
      {"name": "Piece", "components": [{"type": "MeshRenderer", "fields": {
          "material": 1, "texture": "Ignored.png", "mask": "Mask.png", "uvMin": [0, 0.5], "uvMax": [0.5, 1]}}]},
      {"name": "Other", "components": [{"type": "MeshRenderer", "fields": {"material": 1}}]},
      {"name": "Board", "components": [{"type": "MeshRenderer", "fields": {"material": 2}}]}
    ]})"));
    // Returns a copy of the draws, since the DrawList dies with the call. That lets the draws from
    // before the change be compared with those after it.
    const auto meshes = [&] { return Render().cameras.at(0).meshes; };
    const std::vector<MeshDraw> before = meshes();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].texture, before[1].texture);
    EXPECT_EQ(before[0].texture, before[2].texture) << "one picture, one texture, in the cache";
    // The uv rectangle belongs to the renderer and not to the material: Other uses the same
    // material and keeps the default Rect{}.
    EXPECT_EQ(before[0].uv, (Rect{{0, 0.5f}, {0.5f, 1}}));
    EXPECT_TRUE(before[0].mask);
    EXPECT_FALSE(before[1].mask);
    EXPECT_EQ(before[1].uv, Rect{});
    EXPECT_FALSE(before[0].luminance);
    EXPECT_TRUE(before[2].luminance);
    // The renderer's own texture must not even be decoded while a material supplies the picture.
    // Using count instead of operator[] avoids adding the path to the map.
    EXPECT_EQ(decodes.count("Ignored.png"), 0u);

    // The change is made on the material alone; neither renderer is touched, so the next frame has
    // to read the texture through the material. Grey still uses A.png, which keeps that texture in
    // use.
    t->Find("Full")->GetComponent<Material>()->SetMainTexture("B.png");
    const std::vector<MeshDraw> after = meshes();
    EXPECT_NE(after[0].texture, before[0].texture);
    EXPECT_EQ(after[0].texture, after[1].texture);
    EXPECT_EQ(after[2].texture, before[2].texture) << "the other material keeps its picture";
}

// Two renderers over two frames make four draws, yet one mesh and one decode are expected. Neither
// renderer names a mesh, so both share the default one.
TEST_F(SceneRendererTest, MeshesAndTexturesAreUploadedOnceAcrossFrames) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "A", "components": [{"type": "MeshRenderer", "fields": {"texture": "Textures/A.png"}}]},
      {"id": 3, "name": "B", "components": [{"type": "MeshRenderer", "fields": {"texture": "Textures/A.png"}}]}
    ]})"));
    Render();
    Render();
    EXPECT_EQ(device.LiveMeshes(), 1u);
    EXPECT_EQ(decodes["Textures/A.png"], 1);
}

// A sprite's live image replaces its file while set: each new picture is uploaded once, the one
// it replaces is released, and clearing it goes back to the file and releases the last picture.
TEST_F(SceneRendererTest, ALiveImageIsUploadedOncePerPictureAndReleasedWhenReplaced) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "Figure", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Art/Figure.png"}}]}
    ]})"));
    auto& sprite = *t->Find("Figure")->GetComponent<SpriteRenderer>();
    // Each call renders a whole frame, which is what uploads a new live image and releases the one
    // it replaced.
    const auto drawn = [&] { return Render().cameras.at(0).sprites.at(0).texture; };
    const TextureHandle file = drawn();
    // Taken after the file's texture is loaded, so the later counts show only what the live images
    // add. The file's texture stays loaded throughout: the count is one higher with a live image
    // set, and the file is decoded once in the whole test.
    const std::size_t withFile = device.LiveTextures();

    sprite.liveImage = std::make_shared<const Image>(Image::Filled(3, 5, {1, 0, 0, 1}));
    const TextureHandle first = drawn();
    EXPECT_EQ(device.TextureSize(first), std::pair(3, 5));
    EXPECT_EQ(drawn(), first) << "the same picture is not uploaded again";
    EXPECT_EQ(device.LiveTextures(), withFile + 1);

    sprite.liveImage = std::make_shared<const Image>(Image::Filled(4, 6, {0, 1, 0, 1}));
    const TextureHandle second = drawn();
    EXPECT_EQ(device.TextureSize(second), std::pair(4, 6));
    // TextureSize returns an empty optional for a handle that is no longer live, so this also
    // shows that the second picture was not given the first one's handle.
    EXPECT_FALSE(device.TextureSize(first)) << "the replaced picture's texture is released";
    EXPECT_EQ(device.LiveTextures(), withFile + 1);

    sprite.liveImage.reset();
    EXPECT_EQ(drawn(), file);
    EXPECT_EQ(device.LiveTextures(), withFile);
    EXPECT_EQ(decodes["Art/Figure.png"], 1);
}

// The size of the texture the first camera draws its first sprite with.
std::optional<std::pair<int, int>> DrawnSpriteTexture(SceneRenderer& renderer, World& world,
                                                      const NullRenderDevice& device) {
    // The at() calls throw when there is no camera or no sprite, so a scene that draws nothing
    // fails the test instead of reading out of range. The result is empty if the handle is not
    // live on the device.
    DrawList frame;
    renderer.AddCameraPasses(world, frame);
    return device.TextureSize(frame.cameras.at(0).sprites.at(0).texture);
}

// A mesh renderer's live mesh and picture take the place of its built-in mesh and texture while
// set: uploaded once each, and released once a frame no longer draws them (the object hidden).
TEST_F(SceneRendererTest, ALiveMeshAndPictureAreUploadedOnceAndReleasedWhenNoLongerDrawn) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "Part", "components": [{"type": "MeshRenderer", "fields": {"texture": "Art/Figure.png"}}]}
    ]})"));
    SceneObject& object = *t->Find("Part");
    auto& part = *object.GetComponent<MeshRenderer>();
    // Rendered before any live data is set, so the counts on the next line already include the
    // built-in mesh and the file's texture. Both stay loaded while the live ones are shown, hence
    // the + 1 below.
    const MeshDraw builtin = Render().cameras.at(0).meshes.at(0);
    const std::size_t meshes = device.LiveMeshes(), pictures = device.LiveTextures();

    part.liveMesh = std::make_shared<const Mesh>(MakeBox());
    part.liveImage = std::make_shared<const Image>(Image::Filled(3, 5, {1, 0, 0, 1}));
    const MeshDraw live = Render().cameras.at(0).meshes.at(0);
    EXPECT_NE(live.mesh, builtin.mesh);
    EXPECT_EQ(device.TextureSize(live.texture), std::pair(3, 5));
    // Nothing on the renderer has changed since the last frame, so the handles must be equal and
    // the device's counts must stay at one extra each.
    const MeshDraw again = Render().cameras.at(0).meshes.at(0);
    EXPECT_EQ(again.mesh, live.mesh) << "the same mesh is not uploaded again";
    EXPECT_EQ(again.texture, live.texture);
    EXPECT_EQ(device.LiveMeshes(), meshes + 1);
    EXPECT_EQ(device.LiveTextures(), pictures + 1);

    // Hiding the object releases nothing by itself; the frame rendered next finds the live mesh
    // and picture undrawn and lets them go. The component still holds both, so they can be
    // uploaded again once the object is active.
    object.SetActive(false);
    Render();
    EXPECT_EQ(device.LiveMeshes(), meshes) << "an undrawn live mesh is released";
    EXPECT_EQ(device.LiveTextures(), pictures);
    object.SetActive(true);
    EXPECT_TRUE(Render().cameras.at(0).meshes.at(0).mesh) << "drawn again, it is uploaded again";
}

// A 1 x 1 sprite 10 units in front of a 60-degree camera on a 720-pixel-high screen appears 62
// pixels high: its 1024-pixel texture is loaded at 128 (the halving that covers twice that).
// From 2.5 units it appears 249 pixels high and is loaded again at 512.
TEST(SceneRendererTextures, ASurfaceTextureIsLoadedAtTwiceTheSizeItAppears) {
    test::TestWorld t;
    NullRenderDevice device;
    // The decoder takes no notice of the HalvingChoice and returns the full 1024 x 1024 picture,
    // so the cache must do the halving before the upload for the sizes below to hold.
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) { return std::optional(Image::Filled(1024, 1024, {})); }};
    SceneRenderer renderer{device, textures};
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
      {"id": 2, "name": "Star", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Star.png", "size": [1, 1]}}]}
    ]})"));
    // The expected sizes depend on this height. At distance 10 the view is 2 * 10 * tan(30
    // degrees) = 11.55 units high, so one unit covers 720 / 11.55 = 62 pixels. Twice that is about
    // 125, which 128 covers and 64 does not.
    ASSERT_EQ(t->screen().height, 720);
    const auto drawnTexture = [&] { return DrawnSpriteTexture(renderer, t.world(), device); };
    EXPECT_EQ(drawnTexture(), std::pair(128, 128));
    t->Find("Camera")->transform().SetLocalPosition({0, 0, -2.5f});
    EXPECT_EQ(drawnTexture(), std::pair(512, 512));
    t->Find("Camera")->transform().SetLocalPosition({0, 0, -10});
    EXPECT_EQ(drawnTexture(), std::pair(512, 512)) << "moving away keeps the loaded texture";
}

// Decoding in the background, a texture is loaded at the size it appears: a reload no longer
// stalls a frame. A hidden sprite's picture is prepared ahead at the size a given view shows it,
// and a nearer view draws the loaded texture until the larger one is ready.
TEST(SceneRendererTextures, InTheBackgroundATextureIsPreparedAheadAndLoadedAtTheSizeItAppears) {
    test::TestWorld t;
    NullRenderDevice device;
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) { return std::optional(Image::Filled(1024, 1024, {})); }};
    // Has to come before the first load. Without it the cache decodes inside the draw that asks
    // for the texture, as the test above relies on.
    textures.StartBackgroundLoading();
    SceneRenderer renderer{device, textures};
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
      {"id": 2, "name": "Star", "active": false, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Star.png", "size": [1, 1]}}]}
    ]})"));
    SceneObject* star = nullptr;
    // Star is inactive at this point; the world's object list holds inactive objects too, so
    // walking it finds the star before it is ever shown.
    for (const auto& object : t->objects())
        if (object->name() == "Star") star = object.get();
    ASSERT_NE(star, nullptr);
    const Camera* camera = t->Find("Camera")->GetComponent<Camera>();
    // Prefetch gets the view and the screen size as arguments and needs no rendered frame. From 10
    // units the star is 62 pixels high, so 64 is enough here, where loading during a draw would
    // take 128.
    renderer.Prefetch(std::vector<const SceneObject*>{star}, *camera, camera->viewMatrix(), {1280, 720});
    // Waits until the decoded picture is on the device as well, which the count of live textures
    // on the next line depends on.
    textures.AwaitLoads();
    ASSERT_EQ(device.LiveTextures(), 1u);
    star->SetActive(true);
    const auto drawnTexture = [&] { return DrawnSpriteTexture(renderer, t.world(), device); };
    EXPECT_EQ(drawnTexture(), std::pair(64, 64));
    // From 2.5 units the star is 249 pixels high, so 64 no longer covers it. The next draw asks
    // for 256 and still uses the texture it has.
    t->Find("Camera")->transform().SetLocalPosition({0, 0, -2.5f});
    EXPECT_EQ(drawnTexture(), std::pair(64, 64)) << "the loaded texture shows until the larger is ready";
    textures.AwaitLoads();
    EXPECT_EQ(drawnTexture(), std::pair(256, 256));
    // The larger texture takes the place of the smaller one; both are not kept.
    EXPECT_EQ(device.LiveTextures(), 1u);
}

// A wrong name in a scene costs only that draw: the camera's pass is still made. The error must
// come once and not once per frame, or a single bad object would flood the log.
TEST_F(SceneRendererTest, UnknownMeshNamesDrawNothingAndAreReportedOnce) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "Teapot", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Teapot"}}]}
    ]})"));
    // Drops whatever loading the scene may have logged, so the count below covers the two rendered
    // frames only.
    Log::Clear();
    EXPECT_TRUE(Render().cameras[0].meshes.empty());
    Render();
    EXPECT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Log::Contains("unknown mesh 'Teapot'"));
}

// The image is set once on the renderer, and each camera's showsCameraImage flag decides whether
// its pass carries it.
TEST_F(SceneRendererTest, CameraImageShowsOnlyBehindCamerasThatAskForIt) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "AR Camera", "components": [{"type": "Camera", "fields": {"showsCameraImage": true}}]},
      {"id": 2, "name": "Other", "components": [{"type": "Camera", "fields": {"depth": 1}}]}
    ]})"));
    // The handle is an arbitrary number that the device never issued. That is enough here, since
    // the test only follows it into the pass.
    renderer.SetCameraImage(BackgroundImage{TextureHandle{7}, {}, {}});
    const DrawList frame = Render();
    ASSERT_EQ(frame.cameras.size(), 2u);
    ASSERT_TRUE(frame.cameras[0].background);
    EXPECT_EQ(frame.cameras[0].background->texture, TextureHandle{7});
    EXPECT_FALSE(frame.cameras[1].background);
}

TEST_F(SceneRendererTest, CanvasGroupsFadeTheWorldRenderersBelowThem) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "Art", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}], "children": [
        {"id": 3, "name": "Faded", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}], "children": [
          {"id": 4, "name": "Mesh", "components": [{"type": "MeshRenderer"}]},
          {"id": 5, "name": "Sprite", "components": [{"type": "SpriteRenderer", "fields": {"color": [1, 1, 1, 0.8]}}]}
        ]},
        {"id": 6, "name": "Off", "components": [{"type": "CanvasGroup", "enabled": false, "fields": {"alpha": 0}}],
         "children": [{"id": 7, "name": "Plain", "components": [{"type": "MeshRenderer"}]}]}
      ]}
    ]})"));
    const CameraPass pass = Render().cameras.at(0);
    ASSERT_EQ(pass.meshes.size(), 2u);
    EXPECT_FLOAT_EQ(pass.meshes[0].color.a, 0.25f);  // nested groups multiply
    EXPECT_TRUE(pass.meshes[0].blend);                // an opaque mesh blends while faded
    EXPECT_FLOAT_EQ(pass.meshes[1].color.a, 0.5f);    // a disabled group does nothing
    ASSERT_EQ(pass.sprites.size(), 1u);
    // The sprite's own alpha takes part too: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(pass.sprites[0].color.a, 0.2f);
}

// Invisible surfaces change no pixel: they are left out and their pictures wait until they show.
// An opaque mesh draws whatever its alpha, so it stays.
TEST_F(SceneRendererTest, SurfacesOfAlphaZeroAreLeftOutAndTheirTexturesLoadWhenTheyShow) {
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "Sprite", "components": [{"type": "SpriteRenderer", "fields": {
          "sprite": "Sprites/Star.png", "color": [1, 1, 1, 0]}}]},
      {"id": 3, "name": "Glass", "components": [{"type": "MeshRenderer", "fields": {
          "mesh": "Quad", "texture": "Textures/Glass.png", "color": [1, 1, 1, 0], "transparent": true}}]},
      {"id": 4, "name": "Opaque", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "color": [1, 1, 1, 0]}}]}
    ]})"));
    // The sprite and the glass have alpha 0 and blend, so both are dropped before their textures
    // are requested. That is why decodes is still empty after a full frame.
    CameraPass pass = Render().cameras.at(0);
    EXPECT_TRUE(pass.sprites.empty());
    ASSERT_EQ(pass.meshes.size(), 1u);
    EXPECT_FALSE(pass.meshes[0].blend);
    EXPECT_TRUE(decodes.empty());

    t.world().Find("Sprite")->GetComponent<SpriteRenderer>()->color.a = 0.5f;
    t.world().Find("Glass")->GetComponent<MeshRenderer>()->color.a = 0.5f;
    pass = Render().cameras.at(0);
    EXPECT_EQ(pass.sprites.size(), 1u);
    EXPECT_EQ(pass.meshes.size(), 2u);
    // Comparing the whole map also proves that no other path was decoded.
    EXPECT_EQ(decodes, (std::map<std::string, int>{{"Sprites/Star.png", 1}, {"Textures/Glass.png", 1}}));
}

// A sprite's picture without its transparent border is drawn on the matching part of the
// sprite's rectangle: the same place on screen, less memory.
TEST(SceneRendererSprites, ASpriteDrawsOnlyTheVisiblePartOfItsPicture) {
    test::TestWorld t;
    NullRenderDevice device;
    TextureCache textures{device, [](const std::string&, const HalvingChoice&) -> std::optional<Image> {
                              Image image = Image::Filled(10, 8, {0, 0, 0, 0});
                              image.At(5, 2)[3] = 255;  // kept with its margin: columns 4..6, rows 1..3
                              return image;
                          }};
    // The kept part is 3 of 10 columns and 3 of 8 rows, so the drawn size shrinks to 0.3 and 0.375
    // of the sprite's: 0.6 x 1.5 instead of 2 x 4.
    SceneRenderer renderer{device, textures};
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [
      {"id": 1, "name": "Camera", "components": [{"type": "Camera"}]},
      {"id": 2, "name": "Arm", "position": [0, 0, 5], "components": [{"type": "SpriteRenderer", "fields": {
          "sprite": "Sprites/Arm.png", "size": [2, 4]}}]}
    ]})"));
    DrawList frame;
    renderer.AddCameraPasses(t.world(), frame);
    // Refers into frame, which therefore has to stay a named local for the rest of the test.
    const SpriteDraw& sprite = frame.cameras.at(0).sprites.at(0);
    EXPECT_EQ(device.TextureSize(sprite.texture), (std::pair{3, 3}));
    EXPECT_NEAR(sprite.size.x, 2 * 0.3f, 1e-6f);
    EXPECT_NEAR(sprite.size.y, 4 * 0.375f, 1e-6f);
    // The sprite's centre, (0.5, 0.5) of the whole picture, in the kept part (u 0.4..0.7, v 0.5..0.875).
    EXPECT_NEAR(sprite.pivot.x, (0.5f - 0.4f) / 0.3f, 1e-5f);
    // v runs upwards from the bottom row: rows 1..3 of 8 span 1 - 4/8 = 0.5 to 1 - 1/8 = 0.875.
    // The centre at 0.5 lies on the lower edge of that span, which makes the pivot 0.
    EXPECT_NEAR(sprite.pivot.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace orv
