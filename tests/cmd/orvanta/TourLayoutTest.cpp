// The tour on phone and tablet shapes, landscape from 4:3 to 21:9: on every screenshot, every
// control a finger can reach lies whole on the screen, is at least 48 pixels (9 mm at the
// browser's 96 pixels a inch) each way, and a touch at its drawn centre lands on it. The tour's
// own presses are touches at drawn centres too, so every step arriving shows they work.

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include "backends/image/ImageFile.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "tests/cmd/orvanta/TourCamera.h"

namespace orv {
namespace {

constexpr float kMinControl = 48;

// The control a press on `graphic` goes to when it is the control's own picture: a button, a
// slider or a dropdown on the same object that takes presses now. Scroll views and a dropdown's
// blocker are areas, not controls.
const Selectable* OwnControl(const Graphic& graphic) {
    for (const Selectable* control : graphic.sceneObject().GetComponents<Selectable>()) {
        if (dynamic_cast<const ScrollRect*>(control) || dynamic_cast<const DropdownBlocker*>(control)) continue;
        if (control->enabled() && control->IsInteractable() && (control->WantsPress() || control->WantsDrag())) return control;
    }
    return nullptr;
}

bool Inside(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool IsBelow(const Transform& child, const Transform& parent) {
    for (const Transform* up = &child; up; up = up->parent())
        if (up == &parent) return true;
    return false;
}

std::string Describe(const std::string& label, const Graphic& graphic, const Rect& r) {
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return label + ": " + graphic.sceneObject().name() + where;
}

// Every fault on one screenshot, and the controls that passed.
struct ControlCheck {
    std::vector<std::string> faults;
    int checked = 0;

    void Check(const std::string& label, World& world) {
        const Rect screen{{0, 0}, {static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)}};
        const std::vector<UiElement> elements = CollectUiElements(world);
        for (const UiElement& element : elements) {
            if (!element.graphic->raycastTarget || !element.blocksRaycasts || element.alpha < 0.01f) continue;
            if (element.canvas && element.canvas->isInWorld()) continue;
            if (!OwnControl(*element.graphic)) continue;
            Rect drawn = element.layout.screenRect();
            if (element.clipped) drawn = Intersect(drawn, element.clip);
            if (IsEmpty(drawn)) continue;  // scrolled out of its view
            const Vec2 centre = (drawn.min + drawn.max) * 0.5f;
            const Graphic* hit = world.system<UiSystem>().Raycast(centre);
            if (hit && !IsBelow(hit->transform(), element.graphic->transform())) {
                // Under a band, shade or panel laid over it whole, it is not reachable on this screen.
                const auto above = elements.begin() + (&element - elements.data()) + 1;
                if (std::any_of(above, elements.end(), [&](const UiElement& e) {
                        return e.graphic->raycastTarget && e.blocksRaycasts && Inside(e.layout.screenRect(), drawn);
                    }))
                    continue;
                faults.push_back(Describe(label, *element.graphic, drawn) + " is covered by " + hit->sceneObject().name());
                continue;
            }
            ++checked;
            if (!hit || !Inside(screen, element.layout.screenRect()))
                faults.push_back(Describe(label, *element.graphic, element.layout.screenRect()) + " is not whole on screen");
            const Vec2 size = drawn.max - drawn.min;
            if (size.x < kMinControl - 0.5f || size.y < kMinControl - 0.5f)
                faults.push_back(Describe(label, *element.graphic, drawn) + " is smaller than 48 px");
        }
    }
};

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// A private folder for the run's screenshots, preferences and caches.
class RunFolder {
protected:
    void MakeFolder(const std::string& name) {
        Log::SetEcho(false);
        Log::Clear();
        folder = std::filesystem::temp_directory_path() / ("orvanta-layout-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    }
    void RemoveFolder() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

class TourLayoutTest : public ::testing::TestWithParam<Shape>, protected RunFolder {
protected:
    void SetUp() override { MakeFolder(GetParam().name); }
    void TearDown() override { RemoveFolder(); }
};

class TurnPromptTest : public ::testing::Test, protected RunFolder {
protected:
    void SetUp() override { MakeFolder("upright"); }
    void TearDown() override { RemoveFolder(); }
};

TEST_P(TourLayoutTest, EveryReachableControlIsWholeOnScreenLargeEnoughAndTakesATouchAtItsCentre) {
    const std::optional<Image> poster = LoadImageFile((BuiltContent() / "Textures/Poster/Poster.png").string());
    ASSERT_TRUE(poster);
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    const ParsedOptions parsed =
        ParseOptions({"--headless", "--lang", "English", "--size", size, "--camera",
                      StillCamera(folder / "camera", SteadyFrame(*poster)), "--screenshot-dir", (folder / "shots").string()});
    ASSERT_TRUE(parsed.options && parsed.options->tour);
    const std::unique_ptr<AppHost> host = AppHost::Create(*parsed.options);
    ASSERT_TRUE(host);
    ControlCheck controls;
    host->tour()->Observe([&](const std::string& label, World& world, const Image&) { controls.Check(label, world); });
    host->Run();

    EXPECT_TRUE(host->finished());
    EXPECT_EQ(host->tour()->done().size(), AppTour("English").size()) << "every step arrived";
    if (host->tour()->done().size() != AppTour("English").size())
        for (const LogLine& line : Log::Lines())
            if (line.level >= LogLevel::Warning || line.text.rfind("Tour", 0) == 0) ADD_FAILURE() << "log: " << line.text;
    for (const std::string& fault : controls.faults) ADD_FAILURE() << fault;
    EXPECT_GE(controls.checked, 60);
}

// Upright, the turn prompt covers every screen and takes the presses meant for what lies under
// it; turned sideways it goes away by itself, on the intro and after a scene load alike.
TEST_F(TurnPromptTest, UprightTheTurnPromptTakesEveryPressUntilTheDeviceIsTurned) {
    const ParsedOptions parsed = ParseOptions({"--headless", "--size", "390x844", "--frames", "100000"});
    ASSERT_TRUE(parsed.options);
    const std::unique_ptr<AppHost> host = AppHost::Create(*parsed.options);
    ASSERT_TRUE(host);
    World& world = host->world();
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) host->Step();
    };
    const auto turn = [&](int width, int height) {
        host->Resize(width, height);
        step(2);
    };
    const auto pressedAt = [&](const char* path) -> const Graphic* {
        const SceneObject* object = world.Find(path);
        if (!object) return nullptr;
        const Rect r = object->GetComponent<RectTransform>()->screenRect();
        return world.system<UiSystem>().Raycast((r.min + r.max) * 0.5f);
    };
    const auto promptUp = [&] {
        const SceneObject* band = world.Find("TurnDevicePrompt/Band");
        return band && band->activeInHierarchy();
    };

    step(3);
    ASSERT_EQ(world.scenes().activeSceneName(), "Intro");
    EXPECT_TRUE(promptUp());
    const Graphic* hit = pressedAt("Canvas/IntroButton");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject().name(), "Band") << "the intro's button is under the prompt";
    ControlCheck upright;
    upright.Check("intro upright", world);
    EXPECT_EQ(upright.checked, 0) << "no control is reachable under the prompt";

    turn(844, 390);
    EXPECT_FALSE(promptUp());
    hit = pressedAt("Canvas/IntroButton");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject().name(), "IntroButton");

    ASSERT_TRUE(world.scenes().LoadNow("Menu"));
    step(2);
    turn(390, 844);
    EXPECT_TRUE(promptUp()) << "the prompt outlives the scene load";
    hit = pressedAt("Canvas/LoadingBand/StartButton");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject().name(), "Band");
    turn(1024, 768);
    EXPECT_FALSE(promptUp());
    ControlCheck turned;
    turned.Check("menu turned", world);
    EXPECT_GE(turned.checked, 2);
    for (const std::string& fault : turned.faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TourLayoutTest,
                         ::testing::Values(Shape{"phone_landscape", 844, 390}, Shape{"tablet_4_3", 1024, 768},
                                           Shape{"desktop_16_9", 1280, 720}, Shape{"ultrawide_21_9", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
