// Which graphic takes a press, and when a button fires: through the world's pointer router,
// as scripted touches reach it.

#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace orv {
namespace {

using test::RectShape;
// The middle of the default 1280 x 720 screen, where a rectangle with centred anchors and no
// offset lies.
constexpr Vec2 kCentre{640, 360};

// Back (400 x 400) and Front (200 x 200) images centred on one canvas, then Ghost (100 x 100,
// not a raycast target) above both; a second canvas sorted over it holds Cover at the left.
struct Layers {
    // Top is created first but has the higher sort order, so the Cover case depends on sorting and
    // not on creation order. Front is a child of Back, which lets the tests change a whole subtree
    // through Back, while Ghost is a later sibling of Back and so lies above both.
    explicit Layers(test::UiTestWorld& t) {
        Canvas& top = t.AddCanvas("Top", 1);
        Canvas& main = t.AddCanvas("Main", 0);
        back = &t.AddRect("Back", main, {.size = {400, 400}}).AddComponent<UiImage>();
        front = &t.AddRect("Front", back->sceneObject(), {.size = {200, 200}}).AddComponent<UiImage>();
        ghost = &t.AddRect("Ghost", main, {.size = {100, 100}}).AddComponent<UiImage>();
        ghost->raycastTarget = false;
        // Cover spans x 440..540, the left edge of Back (440..840), and stops where Front
        // (540..740) begins. A point at x 490 therefore has just Cover and Back under it.
        cover = &t.AddRect("Cover", top, {.size = {100, 100}, .position = {-150, 0}}).AddComponent<UiImage>();
    }
    // These point to components that live in the world passed to the constructor, so a Layers must
    // not be used after that world is gone.
    UiImage* back;
    UiImage* front;
    UiImage* ghost;
    UiImage* cover;
};

struct HitCase {
    const char* label;
    // Alters the layers before the point is tested; left empty, they stay as built.
    std::function<void(test::UiTestWorld&, Layers&)> change;
    Vec2 at;
    const char* expected;  // nullptr: nothing is hit
};

TEST(UiHitTest, TheTopmostRaycastTargetTakesThePoint) {
    const HitCase cases[] = {
        {"front over back, ghost passes through", {}, kCentre, "Front"},
        {"only back reaches there", {}, kCentre + Vec2{150, 0}, "Back"},
        {"outside everything", {}, {10, 10}, nullptr},
        {"the higher sort order wins", {}, kCentre + Vec2{-150, 0}, "Cover"},
        {"front not a target", [](auto&, Layers& l) { l.front->raycastTarget = false; }, kCentre, "Back"},
        {"ghost a target again", [](auto&, Layers& l) { l.ghost->raycastTarget = true; }, kCentre, "Ghost"},
        {"a group that blocks no raycasts",
         [](auto&, Layers& l) { l.front->sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, kCentre,
         "Back"},
        {"a disabled group has no effect",
         [](auto&, Layers& l) {
             auto& group = l.back->sceneObject().AddComponent<CanvasGroup>();
             group.blocksRaycasts = false;
             // An enabled group with this setting would keep Back and its child Front from being
             // hit, as the next case shows, so hitting Front proves that the disabled group is
             // skipped.
             group.SetEnabled(false);
         },
         kCentre, "Front"},
        {"a group above blocks the whole subtree",
         [](auto&, Layers& l) { l.back->sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, kCentre,
         nullptr},
        {"an inactive object", [](auto&, Layers& l) { l.front->sceneObject().SetActive(false); }, kCentre, "Back"},
        {"a disabled image", [](auto&, Layers& l) { l.front->SetEnabled(false); }, kCentre, "Back"},
        {"a disabled canvas", [](auto& t, Layers&) { t.template Get<Canvas>("Top").SetEnabled(false); },
         kCentre + Vec2{-150, 0}, "Back"},
        {"a mask clips what lies outside it",
         [](auto&, Layers& l) {
             l.back->sceneObject().AddComponent<RectMask>();
             // Front now spans x 790..990 while the mask on Back ends at 840. The point at x 890
             // is inside Front but outside the mask, so nothing takes it.
             l.front->transform().SetLocalPosition({250, 0, 0});
         },
         kCentre + Vec2{250, 0}, nullptr},
        {"inside the mask the masked child is hit",
         [](auto&, Layers& l) {
             l.back->sceneObject().AddComponent<RectMask>();
             // Front now spans x 690..890, and the point at x 790 lies inside both it and the
             // mask.
             l.front->transform().SetLocalPosition({150, 0, 0});
         },
         kCentre + Vec2{150, 0}, "Front"},
    };
    for (const HitCase& c : cases) {
        // A new world for each case keeps one case's changes from reaching the next.
        test::UiTestWorld t;
        Layers layers(t);
        // Calling an empty std::function throws, so cases without a change are skipped here.
        if (c.change) c.change(t, layers);
        const Graphic* hit = t.ui().Raycast(c.at);
        EXPECT_EQ(hit ? hit->sceneObject().name() : "nothing", c.expected ? c.expected : "nothing") << c.label;
        // The yes-or-no query must agree with the raycast in each case.
        EXPECT_EQ(t.ui().IsOverUi(c.at), c.expected != nullptr) << c.label;
    }
}

// Counts the presses that reach the object's collider.
class PressCounter : public Component {
public:
    void OnPointerDown() override { ++downs; }
    int downs = 0;
};

// The button covers x 540..740 and y 310..410, inside a 600 x 400 panel that has no graphic of its
// own. The click listener is bound to this fixture, which also owns the world the button lives in.
class ButtonClickTest : public ::testing::Test {
public:
    ButtonClickTest() {
        Canvas& canvas = t.AddCanvas("Canvas");
        SceneObject& panel = t.AddRect("Panel", canvas, {.size = {600, 400}});
        SceneObject& object = t.AddRect("Button", panel, {.size = {200, 100}});
        object.AddComponent<UiImage>();
        button = &object.AddComponent<Button>();
        button->clicked.Subscribe<&ButtonClickTest::Clicked>(this);
        // A label on top of the button: pressing it presses the button.
        t.AddRect("Label", object, {.size = {50, 20}}).AddComponent<UiImage>();
    }
    void Clicked() { ++clicks; }

    test::UiTestWorld t;
    Button* button = nullptr;
    int clicks = 0;
};

// A click needs both press and release on the button. It ends at x 740, so the release at (730,
// 400) counts and the one at x 790 does not.
TEST_F(ButtonClickTest, ClicksOnlyOnReleaseOverTheButtonWhileInteractable) {
    struct Case {
        const char* label;
        std::function<void(ButtonClickTest&)> change;
        Vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", {}, kCentre, kCentre + Vec2{90, 40}, 1},
        {"pressed through its label", {}, kCentre, kCentre, 1},
        {"release outside the button", {}, kCentre, kCentre + Vec2{150, 0}, 0},
        {"press outside, release inside", {}, kCentre + Vec2{150, 0}, kCentre, 0},
        {"button not interactable", [](ButtonClickTest& f) { f.button->interactable = false; }, kCentre, kCentre, 0},
        {"a group above not interactable",
         [](ButtonClickTest& f) { f.t.Get<CanvasGroup>("Canvas/Panel").interactable = false; }, kCentre, kCentre, 0},
        {"a disabled group above",
         [](ButtonClickTest& f) {
             auto& group = f.t.Get<CanvasGroup>("Canvas/Panel");
             group.interactable = false;
             // The group alone would block the click, as in the case before; disabled, it must
             // have no say, so one click is expected.
             group.SetEnabled(false);
         },
         kCentre, kCentre, 1},
    };
    // Added once before the loop, because the cases and the reset below look it up on the panel.
    t->Find("Canvas/Panel")->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        // The cases share one world, so whatever a case may have changed is put back first. A new
        // case that changes something else needs its own reset here.
        clicks = 0;
        button->interactable = true;
        t.Get<CanvasGroup>("Canvas/Panel").interactable = true;
        t.Get<CanvasGroup>("Canvas/Panel").SetEnabled(true);
        if (c.change) c.change(*this);
        t.Touch(InputEventKind::TouchDown, c.press);
        // The move goes through the midpoint, so a press that ends elsewhere travels there as a
        // finger would.
        t.Touch(InputEventKind::TouchMove, (c.press + c.release) * 0.5f);
        t.Touch(InputEventKind::TouchUp, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.label;
    }
}

TEST_F(ButtonClickTest, TheUiTakesPressesBeforeTheCollidersBehindIt) {
    SceneObject& camera = t->CreateObject("Camera");
    // Ten units back from the origin, where the box stands, so the box is in the camera's view.
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>().main = true;
    SceneObject& box = t->CreateObject("Box");
    // At 20 x 20 the box is large enough to lie behind each point tapped below, so a missing press
    // means that the UI took it.
    box.AddComponent<BoxCollider>().size = {20, 20, 1};
    auto& counter = box.AddComponent<PressCounter>();

    t.Tap(kCentre);  // the button covers the box's middle
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.downs, 0);
    t.Tap({100, 360});  // no UI there: the ray from the camera hits the box
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.downs, 1);
    // x 840 is within the panel (340..940) but past the button's right edge at 740.
    t.Tap(kCentre + Vec2{200, 0});  // the panel has no graphic, so the box gets it again
    EXPECT_EQ(counter.downs, 2);
}

// The second touch goes down and up at x 790, beside the button, while the first still holds it.
// It must neither click the button nor cancel the first press, so the click comes when touch 0 is
// lifted.
TEST_F(ButtonClickTest, TwoTouchesPressIndependently) {
    t.Touch(InputEventKind::TouchDown, kCentre, 0);
    t.Touch(InputEventKind::TouchDown, kCentre + Vec2{150, 0}, 1);
    t.Touch(InputEventKind::TouchUp, kCentre + Vec2{150, 0}, 1);
    EXPECT_EQ(clicks, 0);
    t.Touch(InputEventKind::TouchUp, kCentre, 0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace orv
