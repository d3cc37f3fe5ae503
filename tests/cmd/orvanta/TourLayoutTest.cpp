// The tour on phone and tablet shapes, landscape from 4:3 to 21:9: on every screenshot, every
// control a finger can reach lies whole on the screen, is at least 48 pixels (9 mm at the
// browser's 96 pixels a inch) each way, and a touch at its drawn centre lands on it. The tour's
// own presses are touches at drawn centres too, so every step arriving shows they work.

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include "backends/image/ImageFile.h"
#include "cmd/orvanta/AppHost.h"
#include "cmd/orvanta/ReachableControls.h"
#include "engine/core/SceneObject.h"
#include "engine/diag/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/cmd/orvanta/TourCamera.h"

namespace orv {
namespace {

constexpr float kMinControl = 48;

bool Inside(const Rect& outer, const Rect& inner) {
    // Half a pixel of tolerance for fractional layout positions: an edge at -0.4 still counts as
    // inside, one at -0.6 does not.
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

std::string Describe(const std::string& label, const ReachableControl& control, const Rect& r) {
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return label + ": " + control.name + where;
}

// Every fault on one screenshot, and the controls that were checked.
struct ControlCheck {
    std::vector<std::string> faults;
    int checked = 0;

    // Adds to the totals of earlier calls, so one ControlCheck can gather a whole run. The label
    // only goes into the fault texts, to tell which screenshot a fault belongs to.
    void Check(const std::string& label, World& world) {
        const Rect screen{{0, 0}, {static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)}};
        for (const ReachableControl& control : ReachableControls(world)) {
            // A covered control is noted as a fault and left out of `checked`, and its place and
            // size are not tested. The upright prompt test relies on this when it expects
            // `checked` to be 0.
            if (!control.hitName.empty()) {
                faults.push_back(Describe(label, control, control.drawn) + " is covered by " + control.hitName);
                continue;
            }
            ++checked;
            // Place is judged on `whole` and size on `drawn`. The two tests are independent, so a
            // control that is both cut off and small adds two faults.
            if (!control.takesTouch || !Inside(screen, control.whole))
                faults.push_back(Describe(label, control, control.whole) + " is not whole on screen");
            const Vec2 size = control.drawn.max - control.drawn.min;
            // The same half pixel of tolerance: 47.5 passes and 47.4 does not, in either
            // direction.
            if (size.x < kMinControl - 0.5f || size.y < kMinControl - 0.5f)
                faults.push_back(Describe(label, control, control.drawn) + " is smaller than 48 px");
        }
    }
};

struct Shape {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape.
// Failures then print the shape's name instead of its raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// A private folder for the run's screenshots, preferences and caches.
class RunFolder {
protected:
    // Has to run before AppHost::Create, so that the app already sees the XDG variables pointing
    // into this folder. The process id and the name keep test processes running side by side
    // apart, and remove_all clears what an earlier process with the same id may have left.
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
    // No frame count or scene is given, and the assertion below confirms that these options select
    // the tour. host->tour() is used without a null check after that.
    const ParsedOptions parsed =
        ParseOptions({"--headless", "--lang", "English", "--size", size, "--camera",
                      StillCamera(folder / "camera", SteadyFrame(*poster)), "--screenshot-dir", (folder / "shots").string()});
    ASSERT_TRUE(parsed.options && parsed.options->tour);
    const std::unique_ptr<AppHost> host = AppHost::Create(*parsed.options);
    ASSERT_TRUE(host);
    ControlCheck controls;
    // Set before Run, which walks the whole tour before it returns. The faults are gathered and
    // reported afterwards, so one bad control does not hide the ones on later screenshots.
    host->tour()->Observe([&](const std::string& label, World& world, const Image&) { controls.Check(label, world); });
    host->Run();

    EXPECT_TRUE(host->finished());
    EXPECT_EQ(host->tour()->done().size(), AppTour("English").size()) << "every step arrived";
    // When a step is missing, the log's warnings and the lines that begin with "Tour" are added to
    // the failure, to show where the walk stopped. rfind with position 0 is a prefix test.
    if (host->tour()->done().size() != AppTour("English").size())
        for (const LogLine& line : Log::Lines())
            if (line.level >= LogLevel::Warning || line.text.rfind("Tour", 0) == 0) ADD_FAILURE() << "log: " << line.text;
    for (const std::string& fault : controls.faults) ADD_FAILURE() << fault;
    // Guards against an empty pass: without a minimum, a run that found no controls would report
    // no faults either.
    EXPECT_GE(controls.checked, 60);
}

// Upright, the turn prompt covers every screen and takes the presses meant for what lies under
// it; turned sideways it goes away by itself, on the intro and after a scene load alike.
TEST_F(TurnPromptTest, UprightTheTurnPromptTakesEveryPressUntilTheDeviceIsTurned) {
    // The test drives the frames itself, 11 in all, so the limit of 100000 is far out of reach.
    const ParsedOptions parsed = ParseOptions({"--headless", "--size", "390x844", "--frames", "100000"});
    ASSERT_TRUE(parsed.options);
    const std::unique_ptr<AppHost> host = AppHost::Create(*parsed.options);
    ASSERT_TRUE(host);
    World& world = host->world();
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) host->Step();
    };
    // Steps two frames after the resize, so the prompt and the layout can follow the new size
    // before anything is asserted.
    const auto turn = [&](int width, int height) {
        host->Resize(width, height);
        step(2);
    };
    // Gives the topmost graphic at the centre of the named object, which need not be that object.
    // Null means either that the path was not found or that nothing was hit, so callers assert on
    // it first. A rectangle from (100, 200) to (300, 260) is pressed at (200, 230).
    const auto pressedAt = [&](const char* path) -> const Graphic* {
        const SceneObject* object = world.Find(path);
        if (!object) return nullptr;
        const Rect r = object->GetComponent<RectTransform>()->screenRect();
        return world.system<UiSystem>().Raycast((r.min + r.max) * 0.5f);
    };
    // A band that does not exist and one that is inactive both read as not up, so the checks hold
    // whether the prompt is hidden or removed.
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
    // upright.faults is left unasserted on purpose, since each control covered by the prompt is
    // recorded there as a fault.
    EXPECT_EQ(upright.checked, 0) << "no control is reachable under the prompt";

    turn(844, 390);
    EXPECT_FALSE(promptUp());
    hit = pressedAt("Canvas/IntroButton");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject().name(), "IntroButton");

    // The scene is loaded while the device is sideways and the prompt is down. Turning upright
    // afterwards shows that the prompt still reacts in a scene other than the one it was first
    // seen in.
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
