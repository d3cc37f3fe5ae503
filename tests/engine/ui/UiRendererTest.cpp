// The UI part of the draw list: order, canvas-group alpha, sprites, fills and clipping.

#include <map>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace orv {
namespace {

using test::RectShape;

// Builds small UI scenes in a test world, has UiRenderer turn them into a draw list, and checks
// the entries by position. The tests cover which canvases and elements are drawn and in what
// order, which camera pass gets them, how group alpha combines, and how sprites, fills and masks
// shape each rectangle. The world, the texture cache and the renderer live as long as one test, so
// a second render can show what the cache remembers. The members are declared in dependency order:
// the cache holds the device and the renderer holds the cache, so each must be built after what it
// uses.
class UiRendererTest : public ::testing::Test {
public:
    // Starts from a fresh list without camera passes, so a scene can be rendered repeatedly
    // without draws piling up; what carries over between calls is the renderer and its texture
    // cache.
    DrawList Render() {
        DrawList frame;
        renderer.AddUi(t.world(), frame);
        return frame;
    }
    UiImage& AddImage(const std::string& name, SceneObject& parent, const RectShape& shape = {}) {
        return t.AddRect(name, parent, shape).AddComponent<UiImage>();
    }

    test::UiTestWorld t;
    NullRenderDevice device;
    // Counts how often the loader runs for each path; a count that stays at 1 over several renders
    // means the cache answered the rest.
    std::map<std::string, int> decodes;
    TextureCache textures{device, [this](const std::string& path, const HalvingChoice&) -> std::optional<Image> {
                              ++decodes[path];
                              // The one path that loads gives a 2:1 picture, which the aspect test
                              // relies on; other paths return nullopt, the case of a missing
                              // picture.
                              if (path == "Sprites/Wide.png") return Image::Filled(200, 100, {});
                              return std::nullopt;
                          }};
    UiRenderer renderer{textures};
};

// A wrong index or a draw of another kind throws here and fails the test, instead of comparing
// unrelated data.
const UiImageDraw& ImageAt(const DrawList& frame, std::size_t i) { return std::get<UiImageDraw>(frame.ui.at(i)); }

TEST_F(UiRendererTest, CanvasesDrawBySortOrderAndElementsInHierarchyOrder) {
    // Created in the order 2, -1, 0, so creation order cannot pass for sort order.
    Canvas& over = t.AddCanvas("Over", 2);
    Canvas& under = t.AddCanvas("Under", -1);
    Canvas& middle = t.AddCanvas("Middle", 0);
    AddImage("O", over.sceneObject()).color = {1, 0, 0, 1};
    SceneObject& parent = AddImage("U1", under.sceneObject()).sceneObject();
    AddImage("U2", under.sceneObject()).color = {0, 0, 1, 1};
    // Added after U2 but expected before it: a parent's children are drawn before its next
    // sibling.
    AddImage("U1 child", parent).color = {0, 1, 0, 1};
    AddImage("M", middle.sceneObject()).color = {0, 0, 0, 1};
    AddImage("Hidden", middle.sceneObject()).sceneObject().SetActive(false);
    t.AddCanvas("Off").sceneObject().AddComponent<UiImage>();
    // Only the canvas component is disabled; its object stays active, so this is a different case
    // from the inactive image above.
    t.Get<Canvas>("Off").SetEnabled(false);

    const DrawList frame = Render();
    std::vector<Color> order;
    for (const UiDraw& draw : frame.ui) order.push_back(std::get<UiImageDraw>(draw).color);
    EXPECT_EQ(order, (std::vector<Color>{{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}}));
    // The default 100 x 100 shape centred on (640, 360).
    EXPECT_EQ(ImageAt(frame, 0).rect, (Rect{{590, 310}, {690, 410}}));

    // Moved to the last place among its siblings, U1 and its child draw over U2.
    parent.transform().SetAsLastSibling();
    order.clear();
    for (const UiDraw& draw : Render().ui) order.push_back(std::get<UiImageDraw>(draw).color);
    EXPECT_EQ(order, (std::vector<Color>{{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}}));
}

// A canvas in front of a camera goes into that camera's pass, and nowhere while the camera is off.
TEST_F(UiRendererTest, ACanvasInFrontOfACameraDrawsInThatCamerasPass) {
    SceneObject& board = t->CreateObject("Board Camera");
    Camera& camera = board.AddComponent<Camera>();
    Canvas& front = t.AddCanvas("Front", 0);
    front.worldCamera = &camera;
    AddImage("Button", front.sceneObject());
    AddImage("Overlay", t.AddCanvas("Overlay", 0).sceneObject());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "camera on" : "camera off");
        board.SetActive(on);
        DrawList frame;
        if (on) frame.cameras.push_back(CameraPass{.camera = &camera});
        // Pushed last in both rounds, so back() finds it whether or not the board camera has a
        // pass.
        frame.cameras.push_back(CameraPass{});  // another camera's pass gets nothing
        renderer.AddUi(t.world(), frame);
        // Exactly one also shows that the button does not fall back to the overlay when its camera
        // is off.
        EXPECT_EQ(frame.ui.size(), 1u) << "the overlay canvas draws over every camera";
        if (on) {
            EXPECT_EQ(frame.cameras[0].ui.size(), 1u);
        }
        EXPECT_TRUE(frame.cameras.back().ui.empty());
    }
}

TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    Canvas& canvas = t.AddCanvas("Canvas");
    canvas.sceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& panel = t.AddRect("Panel", canvas);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    UiImage& image = panel.AddComponent<UiImage>();
    image.color = {1, 1, 1, 0.8f};
    SceneObject& inner = t.AddRect("Inner", panel);
    CanvasGroup& off = inner.AddComponent<CanvasGroup>();
    off.alpha = 0;
    off.SetEnabled(false);  // a disabled group counts for nothing
    Text& text = t.AddRect("Label", inner).AddComponent<Text>();
    text.text = "Hi";
    SceneObject& faded = t.AddRect("Faded", canvas);
    faded.AddComponent<CanvasGroup>().alpha = 0;  // fully transparent: not drawn
    faded.AddComponent<UiImage>();

    DrawList frame = Render();
    ASSERT_EQ(frame.ui.size(), 2u);
    // The image's own 0.8 times the canvas's 0.5 and the panel's 0.5; a group on the image's own
    // object counts too.
    EXPECT_FLOAT_EQ(ImageAt(frame, 0).color.a, 0.2f);
    const auto& label = std::get<UiTextDraw>(frame.ui[1]);
    // 0.5 * 0.5 from the canvas and the panel; had the disabled inner group counted, the label
    // would not be drawn.
    EXPECT_FLOAT_EQ(label.tint.a, 0.25f);
    EXPECT_EQ(label.font, &t.font);
    EXPECT_EQ(label.glyphs.size(), 2u);

    // Now its zero alpha applies, so the label drops out and only the panel's image is left.
    off.SetEnabled(true);
    frame = Render();
    EXPECT_EQ(frame.ui.size(), 1u);
}

TEST_F(UiRendererTest, SpritesFillsAndMissingPictures) {
    Canvas& canvas = t.AddCanvas("Canvas");
    UiImage& wide = AddImage("Wide", canvas.sceneObject());
    wide.sprite = "Sprites/Wide.png";
    wide.uvRect = {{0, 0}, {0.5f, 1}};
    wide.fillMethod = FillMethod::Radial360;
    wide.SetFillAmount(0.4f);
    wide.fillOrigin = 2;
    wide.fillClockwise = false;
    // With the pivot at the bottom-left, the square spans (640, 360) to (740, 460), so a picture
    // centred in it would be told apart from one kept at the pivot.
    UiImage& fitted = AddImage("Fitted", canvas.sceneObject(), {.pivot = {0, 0}});
    fitted.sprite = "Sprites/Wide.png";
    fitted.preserveAspect = true;
    UiImage& missing = AddImage("Missing", canvas.sceneObject());
    missing.sprite = "Sprites/Missing.png";
    missing.color = {0, 0.5f, 0, 1};

    Log::Clear();
    // The result is dropped on purpose: the second render must reuse both the loaded picture and
    // the failed lookup.
    Render();
    const DrawList frame = Render();
    ASSERT_EQ(frame.ui.size(), 3u);
    const UiImageDraw& a = ImageAt(frame, 0);
    EXPECT_TRUE(a.texture);
    EXPECT_EQ(a.uv, (Rect{{0, 0}, {0.5f, 1}}));
    EXPECT_EQ(a.fill.method, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(a.fill.amount, 0.4f);
    EXPECT_EQ(a.fill.origin, 2);
    EXPECT_FALSE(a.fill.clockwise);
    // 2:1 inside a 100 x 100 square, kept at the pivot's corner.
    EXPECT_EQ(ImageAt(frame, 1).rect, (Rect{{640, 360}, {740, 410}}));
    // The missing picture is reported once and drawn as a plain rectangle of its colour.
    const UiImageDraw& c = ImageAt(frame, 2);
    EXPECT_FALSE(c.texture);
    EXPECT_EQ(c.color, (Color{0, 0.5f, 0, 1}));
    // Two images over two renders share one decode.
    EXPECT_EQ(decodes["Sprites/Wide.png"], 1);
    // A failure is remembered as well, so a missing file is not tried again every frame.
    EXPECT_EQ(decodes["Sprites/Missing.png"], 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);

    // Values above 1 are clamped; the NaN that follows leaves this clamped 1 in place.
    wide.SetFillAmount(3);
    EXPECT_EQ(wide.fillAmount(), 1.0f);
    wide.SetFillAmount(std::nanf(""));
    EXPECT_EQ(wide.fillAmount(), 1.0f);
    EXPECT_TRUE(Log::Contains("UiImage on 'Wide': fill amount is not a number; kept 1"));
}

TEST_F(UiRendererTest, MasksCutImagesAndGlyphsToTheirRectangle) {
    Canvas& canvas = t.AddCanvas("Canvas");
    // A 200 x 100 viewport at (540..740, 310..410).
    SceneObject& viewport = t.AddRect("Viewport", canvas, {.size = {200, 100}});
    viewport.AddComponent<RectMask>();
    UiImage& half = AddImage("Half out", viewport, {.size = {100, 100}, .position = {100, 0}});  // x 690..790
    UiImage& filled = AddImage("Filled", viewport, {.size = {100, 100}, .position = {-100, 0}});  // x 490..590
    filled.fillMethod = FillMethod::Horizontal;
    filled.fillOrigin = 1;   // from the right: shows x 540..590
    filled.SetFillAmount(0.5f);
    // Spans y 535..585, wholly above the mask's top at 410, so it yields no draw at all.
    AddImage("Outside", viewport, {.size = {50, 50}, .position = {0, 200}});
    Text& text = t.AddRect("Text", viewport, {.size = {400, 20}, .position = {0, 0}}).AddComponent<Text>();
    text.text = "abcdefghijklmnopqrstuvwxyz0123456789";  // 10 px per glyph from x 440
    text.fontSize = 20;
    text.wrap = false;
    (void)half;

    const DrawList frame = Render();
    ASSERT_EQ(frame.ui.size(), 3u);
    EXPECT_EQ(ImageAt(frame, 0).rect, (Rect{{690, 310}, {740, 410}}));
    // 50 of its 100 pixels remain, so the texture range is cut by the same half and the picture is
    // not squeezed.
    EXPECT_EQ(ImageAt(frame, 0).uv, (Rect{{0, 0}, {0.5f, 1}}));
    EXPECT_EQ(ImageAt(frame, 1).rect, (Rect{{540, 310}, {590, 410}}));
    EXPECT_EQ(ImageAt(frame, 1).uv, (Rect{{0.5f, 0}, {1, 1}}));
    // The half fill is already in the cut rectangle and its uv; an amount still at 0.5 would cut
    // it a second time.
    EXPECT_FLOAT_EQ(ImageAt(frame, 1).fill.amount, 1);

    const auto& glyphs = std::get<UiTextDraw>(frame.ui[2]);
    // Of the 36 glyphs, 10 lie left of the mask and 6 right of it.
    ASSERT_EQ(glyphs.glyphs.size(), 20u);  // x 540..740 of 440..800
    for (const GlyphQuad& glyph : glyphs.glyphs) {
        // Glyph rectangles are relative to the draw's origin, so it is added before comparing with
        // screen positions.
        EXPECT_GE(glyph.rect.min.x + glyphs.origin.x, 540);
        EXPECT_LE(glyph.rect.max.x + glyphs.origin.x, 740);
    }
}

}  // namespace
}  // namespace orv
