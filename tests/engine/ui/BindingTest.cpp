// Bindings read from scene files and invoked through the type registry.

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/ControlsScene.h"

namespace orv {
namespace {

using test::ControlsTest;
using CallList = std::vector<std::string>;

TEST_F(ControlsTest, AButtonCallsItsBindingsInOrderWithTheirArguments) {
    // The button sits 400 left of the canvas centre, so its own centre is at (640 - 400, 360).
    t.Tap({240, 360});
    // The calls follow the order of the onClick array in the scene. The scene gives TakeFloat the
    // integer 2, which arrives as 2.000000: an int widens to a float, while the next test shows
    // that a float is refused for an int.
    EXPECT_EQ(Calls(), (CallList{"Ping()", "TakeInt(3)", "TakeFloat(2.000000)", "TakeBool(true)", "TakeString(Menu)"}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(ControlsTest, BadBindingsAreLoggedAndTheOthersStillRun) {
    Button& button = t.Get<Button>("Canvas/Button");
    SceneObject& probe = *t->Find("Probe");
    // Four bindings that each fail in their own way come before a good one, so the single Ping
    // proves that a failure does not end the list.
    button.onClick = {
        {&probe, "Nope", {}},
        {&probe, "TakeInt", std::string("three")},
        {&probe, "TakeInt", 1.5f},  // floats do not narrow to ints
        {nullptr, "Ping", {}},
        {&probe, "Ping", {}},
    };
    Log::Clear();
    button.Click();
    EXPECT_EQ(Calls(), (CallList{"Ping()"}));
    // The whole list is compared, so each bad binding must log exactly one error, in binding
    // order. This relies on the log being cleared just before the click.
    EXPECT_EQ(Log::Texts(LogLevel::Error),
              (std::vector<std::string>{"SendMessage 'Nope' on 'Probe' has no receiver",
                                        "UiProbe.TakeInt takes int, not string 'three'",
                                        "UiProbe.TakeInt takes int, not float '1.500000'",
                                        "UI binding 'Ping': the target object is missing or destroyed"}));

    button.onClick = {{&probe, "Ping", {}}};
    t->Destroy(probe);
    // The step lets the destruction finish. After it the probe reference must not be used; the
    // binding still names the object and must report it just as it reports a null target.
    t.Step();
    Log::Clear();
    button.Click();
    EXPECT_TRUE(Log::Contains("UI binding 'Ping': the target object is missing or destroyed"));
}

// A binding list that is already running must not be entered again. With two buttons, the outer
// click first clicks the inner one, whose first binding leads back to the outer and is refused
// with one error. The inner list then goes on to "inner", and control returns to the outer list
// for "outer", hence the order of the expected calls.
TEST_F(ControlsTest, BindingsThatLeadBackToThemselvesRunOnceAndAreLogged) {
    Button& button = t.Get<Button>("Canvas/Button");
    Button& inner = t.Get<Button>("Canvas/Scroll View/Content/Inner Button");
    SceneObject& probe = *t->Find("Probe");
    SceneObject& buttonObject = button.sceneObject();
    SceneObject& innerObject = inner.sceneObject();
    const struct {
        const char* name;
        std::vector<Binding> onClick, innerOnClick;
        CallList calls;
    } cases[] = {
        {"a button clicking itself", {{&buttonObject, "Click", {}}, {&probe, "Ping", {}}}, {}, {"Ping()"}},
        {"two buttons clicking each other",
         {{&innerObject, "Click", {}}, {&probe, "TakeString", std::string("outer")}},
         {{&buttonObject, "Click", {}}, {&probe, "TakeString", std::string("inner")}},
         {"TakeString(inner)", "TakeString(outer)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button.onClick = c.onClick;
        inner.onClick = c.innerOnClick;
        Calls();  // forget the previous case's calls
        Log::Clear();
        button.Click();
        EXPECT_EQ(Calls(), c.calls);
        // One error per click shows that the loop is cut at its first return and not after several
        // rounds.
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::Contains("UI bindings loop: a call leads back to the bindings that made it")) << c.name;
    }
}

TEST_F(ControlsTest, ADynamicBindingTakesTheControlsValueAndAFixedOneKeepsItsOwn) {
    Slider& slider = t.Get<Slider>("Canvas/Slider");
    // The binding is added behind the slider's two from the scene, so it runs last. The scene's
    // TakeFloat has no argument and receives the new value 8, while this one keeps its 0.25.
    slider.onValueChanged.push_back({t->Find("Probe"), "TakeFloat", 0.25f});
    slider.SetValue(8);
    EXPECT_EQ(Calls(), (CallList{"TakeFloat(8.000000)", "TakeString(slid)", "TakeFloat(0.250000)"}));
}

TEST(Binding, MalformedBindingsFailTheSceneWithTheirPosition) {
    struct Case {
        const char* binding;
        const char* reason;
    };
    // Target 1 is the scene's own object B, so a case other than the one with id 9 fails on the
    // form of its binding and not on its target.
    const Case cases[] = {
        {R"({"target": 1, "method": "Ping", "extra": 1})", "unknown binding key 'extra'"},
        {R"({"target": 1})", "a binding needs a \"target\" and a \"method\""},
        {R"({"target": 9, "method": "Ping"})", "no object with id 9 in this file"},
        {R"({"target": 1, "method": ""})", "a binding's \"method\" is a method name"},
        {R"({"target": 1, "method": "Ping", "argument": [1]})", "a binding argument is an int, a float, a bool or a string"},
        {R"("Ping")", "a binding is an object"},
    };
    for (const Case& c : cases) {
        test::UiTestWorld t;
        // The fragment becomes the first element of onClick, which is why the errors are expected
        // to contain "onClick/0". The closing text ends, in turn, the onClick array, the fields,
        // the component, the component list, the object, the object list and the file.
        const std::string scene = std::string(R"({"objects": [{"id": 1, "name": "B", "components": [
            {"type": "Button", "fields": {"onClick": [)") + c.binding + "]}}]}]}";
        EXPECT_FALSE(t.LoadScene("Bad", scene)) << c.binding;
        const std::vector<std::string> errors = Log::Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty()) << c.binding;
        // The newest error is the one checked, so the reason must be in the last message logged by
        // the load.
        EXPECT_NE(errors.back().find(c.reason), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find("onClick/0"), std::string::npos) << errors.back();
        // A failed load must not leave a half-built object behind.
        EXPECT_EQ(t->Find("B"), nullptr) << c.binding;
    }
}

}  // namespace
}  // namespace orv
