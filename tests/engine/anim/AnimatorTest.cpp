// The animator: parameters drive transitions (conditions, exit time, cross-fades), clips move
// the object and its children, inactive animators stay still and restart when shown again,
// and bad names or files are logged once without changing anything.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "tests/engine/anim/FakeAppearance.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace test {
// Runs animators loaded from JSON in a test world that is stepped by hand, and compares their
// states, the values they write and the error log with results worked out from the clip keys. The
// fixture writes one controller file before it loads a scene whose objects A and B both use it,
// because the Animator components need that file to get a controller. Tests set parameters first
// and then step, since a transition is taken inside a step. The registration makes FakeAppearance
// known under the name the scene JSON uses, and it stands outside the unnamed namespace so that
// other code can call it.
void RegisterAnimatorTestTypes(TypeRegistry& registry) {
    RegisterComponent<FakeAppearance>(registry, "FakeAppearance");
}
}  // namespace test
namespace {

// Eight steps make one second, so Step(4) moves a running clip by 0.5 s.
constexpr float kDt = 0.125f;  // exact in binary, so clip times land on keys

// Rest has no clip; Play raises the object and grows it over 1 s and then hands over to Spin
// (exit time); Spin turns the child "Icon" once a second; Fade fades and flips Icon's sprite.
constexpr const char* kController = R"({
  "parameters": [{"name": "Action", "type": "int"}, {"name": "Open", "type": "bool"},
                 {"name": "Level", "type": "float", "default": 0.5}, {"name": "Poke", "type": "trigger"}],
  "clips": {
    "Grow": {"curves": [
      {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
      {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}]},
    "Spin": {"curves": [
      {"path": "Icon", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 360]}]}]},
    "Fade": {"curves": [
      {"path": "Icon", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Icon", "property": "sprite", "keys": [{"time": 0, "value": "A.png"}, {"time": 0.5, "value": "B.png"}]}]}},
  "states": [{"name": "Rest"}, {"name": "Play", "clip": "Grow"}, {"name": "Spin", "clip": "Spin", "loop": true},
             {"name": "Fade", "clip": "Fade"}],
  "defaultState": "Rest",
  "transitions": [
    {"from": "Rest", "to": "Play", "conditions": [{"parameter": "Action", "mode": "Equals", "value": 1}]},
    {"from": "*", "to": "Rest", "duration": 0.5, "conditions": [{"parameter": "Action", "mode": "Equals", "value": -1}]},
    {"from": "Play", "to": "Spin", "hasExitTime": true, "exitTime": 1},
    {"from": "Rest", "to": "Fade", "conditions": [{"parameter": "Open", "mode": "True"}]},
    {"from": "Fade", "to": "Rest", "conditions": [{"parameter": "Open", "mode": "False"}]},
    {"from": "Rest", "to": "Spin", "conditions": [{"parameter": "Poke"}]},
    {"from": "Spin", "to": "Play", "conditions": [{"parameter": "Level", "mode": "Greater", "value": 0.75},
                                                  {"parameter": "Action", "mode": "NotEqual", "value": 1}]}]})";

// Builds the JSON of one object with an Animator and a child "Icon". The child's "Rest.png" and
// alpha 0.25 differ from the keys of Fade and from the defaults of FakeAppearance, so a test can
// tell a return to the rest values from a leftover of the clip. Both arguments are pasted in
// without escaping and must not contain quotes.
std::string Hotspot(const std::string& name, const std::string& controller = "Animators/Hotspot.json") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Animator", "fields": {"controller": ")" + controller +
           R"("}}], "children": [{"name": "Icon", "components": [{"type": "FakeAppearance", "fields": {"sprite": "Rest.png", "alpha": 0.25}}]}]})";
}

class AnimatorTest : public ::testing::Test {
protected:
    // The controller file has to exist before the scene loads. A failed ASSERT here also keeps the
    // test body from running, so the tests can use both pointers without checking them again.
    void SetUp() override {
        t.Write("Animators/Hotspot.json", kController);
        ASSERT_TRUE(t.LoadScene("S", R"({"objects": [)" + Hotspot("A") + "," + Hotspot("B") + "]}"));
        a = t->Find("A")->GetComponent<Animator>();
        b = t->Find("B")->GetComponent<Animator>();
        ASSERT_TRUE(a && a->controller());
    }
    void Step(int frames = 1) { t.Step(frames, kDt); }
    Transform& Icon(Animator* animator) { return *animator->transform().Find("Icon"); }
    test::FakeAppearance& Look(Animator* animator) { return *Icon(animator).sceneObject().GetComponent<test::FakeAppearance>(); }

    test::TestWorld t;
    Animator* a = nullptr;
    Animator* b = nullptr;
};

TEST_F(AnimatorTest, ConditionsOnParametersPickTheNextState) {
    struct Move {
        // Applied before the frames are stepped; an empty function just lets time pass, to show
        // that the state holds.
        std::function<void(Animator&)> set;
        int frames;
        const char* state;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    // The limits are chosen to separate the modes: Action 2 does not equal 1, and Level 0.75 is
    // not greater than 0.75 while 0.8 is. In the last case Action is still 0, so its NotEqual 1
    // holds throughout and Level alone decides. In the trigger case the way back to Rest takes
    // five frames, one to start the 0.5 s fade and four to finish it; a Poke that was still set
    // would then lead to Spin again.
    const Case cases[] = {
        {"int Equals", {{[](Animator& x) { x.SetInteger("Action", 2); }, 1, "Rest"},
                        {[](Animator& x) { x.SetInteger("Action", 1); }, 1, "Play"}}},
        {"bool True then False", {{[](Animator& x) { x.SetBool("Open", true); }, 1, "Fade"},
                                  {[](Animator&) {}, 3, "Fade"},
                                  {[](Animator& x) { x.SetBool("Open", false); }, 1, "Rest"}}},
        {"trigger fires once", {{[](Animator& x) { x.SetTrigger("Poke"); }, 1, "Spin"},
                                {[](Animator& x) { x.SetInteger("Action", -1); }, 5, "Rest"},
                                {[](Animator& x) { x.SetInteger("Action", 0); }, 3, "Rest"}}},
        {"float Greater and int NotEqual", {{[](Animator& x) { x.SetTrigger("Poke"); }, 1, "Spin"},
                                            {[](Animator& x) { x.SetFloat("Level", 0.75f); }, 2, "Spin"},
                                            {[](Animator& x) { x.SetFloat("Level", 0.8f); }, 1, "Play"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->sceneObject().SetActive(false);  // reactivation restarts the animator for each case
        a->sceneObject().SetActive(true);
        // Checked before any step, so the restart must come from the activation itself.
        ASSERT_EQ(a->currentStateName(), "Rest");
        for (const Move& s : c.moves) {
            s.set(*a);
            Step(s.frames);
            EXPECT_EQ(a->currentStateName(), s.state);
        }
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTest, ExitTimeHandsOverWhenTheClipEnds) {
    a->SetInteger("Action", 1);
    Step();
    ASSERT_EQ(a->currentStateName(), "Play");
    // The step above entered Play at time 0, so four more give 0.5 s: y is halfway from 0 to 2,
    // and the scale halfway from 1 to 3.
    Step(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2.0f);
    Step(3);
    EXPECT_EQ(a->currentStateName(), "Play") << "normalized time 0.875 is short of the exit time";
    // The eighth frame after entry brings the normalized time to exactly 1, which meets the exit
    // time. Action is still 1, so the NotEqual condition keeps Spin from going straight back to
    // Play.
    Step();
    EXPECT_EQ(a->currentStateName(), "Spin");
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0.0f) << "Spin does not animate the position: back to rest";
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsBothStatesWhileBothAdvance) {
    a->SetInteger("Action", 1);
    // One frame enters Play and four advance it.
    Step(5);  // Play at 0.5 s: y = 1
    a->SetInteger("Action", -1);
    // The fade starts in this frame (w = 0) and lasts 0.5 s; Play keeps running (y = 2 t) with
    // weight 1 - w while Rest holds y = 0.
    const float expected[] = {1.25f, 1.5f * 0.75f, 1.75f * 0.5f, 2.0f * 0.25f};
    // In the second frame, for example, Play is at 0.75 s, so y = 1.5, and w = 0.125 / 0.5 = 0.25,
    // which leaves 1.125. In the fourth frame Play reaches its own exit time of 1, yet the next
    // state must still be Rest: the fade that is under way is not replaced by the move to Spin.
    for (float y : expected) {
        Step();
        EXPECT_TRUE(a->inTransition());
        EXPECT_EQ(a->currentStateName(), "Play");
        EXPECT_EQ(a->nextStateName(), "Rest");
        EXPECT_NEAR(a->transform().localPosition().y, y, 1e-5f);
    }
    // The fifth frame brings w to 1, and only now does Rest become the current state.
    Step();
    EXPECT_FALSE(a->inTransition());
    EXPECT_EQ(a->currentStateName(), "Rest");
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0.0f);
}

TEST_F(AnimatorTest, ClipsAnimateChildrenRotationAlphaAndSprite) {
    a->SetTrigger("Poke");
    Step();
    // Spin was entered at time 0 in the step before, so this is 0.25 s, a quarter turn.
    Step(2);
    EXPECT_NEAR(Icon(a).localEulerAngles().z, 90.0f, 1e-3f);
    Step(10);  // 1.5 s into a looping 1 s spin
    EXPECT_NEAR(Icon(a).localEulerAngles().z, 180.0f, 1e-3f);

    b->SetBool("Open", true);
    Step();
    EXPECT_FLOAT_EQ(Look(b).alpha, 0.0f);
    EXPECT_EQ(Look(b).sprite, "A.png");
    // Alpha is interpolated between its keys, 3 * 0.125 = 0.375, but a sprite holds its last key
    // until the next one is reached, at 0.5 s in the step after this.
    Step(3);
    EXPECT_FLOAT_EQ(Look(b).alpha, 0.375f);
    EXPECT_EQ(Look(b).sprite, "A.png");
    Step();
    EXPECT_EQ(Look(b).sprite, "B.png");
    Step(3);
    // B stood in Rest for 13 frames before its fade, so the count also shows that resting does not
    // set the sprite again; the two changes are A.png and B.png.
    EXPECT_EQ(Look(b).spriteChanges, 2) << "a sprite is set only when it changes";
    b->SetBool("Open", false);
    // This transition has no duration, so a single frame is enough to restore both rest values.
    Step();
    EXPECT_EQ(Look(b).sprite, "Rest.png") << "rest values return when no clip animates them";
    EXPECT_FLOAT_EQ(Look(b).alpha, 0.25f);
}

TEST_F(AnimatorTest, InactiveAnimatorsAreUntouchedAndRestartAtTheDefaultStateWhenShownAgain) {
    a->SetInteger("Action", 1);
    b->SetInteger("Action", 1);
    b->sceneObject().SetActive(false);
    // The first frame enters Play at time 0 and three advance it to 0.375 s, hence y = 0.75 for A.
    Step(4);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0.75f);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 0.0f);
    EXPECT_EQ(b->currentStateName(), "Rest");

    a->sceneObject().SetActive(false);
    a->sceneObject().SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Rest");
    EXPECT_EQ(a->GetInteger("Action"), 0) << "parameters return to their defaults";
    EXPECT_FLOAT_EQ(a->GetFloat("Level"), 0.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0.0f) << "the default state is applied at once";
    // Had Action kept its value of 1, the first of these frames would have gone to Play.
    Step(3);
    EXPECT_EQ(a->currentStateName(), "Rest");
}

TEST_F(AnimatorTest, BadNamesAndWrongTypesAreLoggedOnceAndChangeNothing) {
    a->SetInteger("Action", 1);
    Step();
    ASSERT_EQ(a->currentStateName(), "Play");
    // The bad calls are repeated in each of the four frames to show that a report is not. Play is
    // only at 0.5 s afterwards, so the exit time cannot change the state that is checked at the
    // end.
    for (int frame = 0; frame < 4; ++frame) {
        a->SetInteger("Nope", 3);
        a->SetBool("Action", true);
        a->SetTrigger("Open");
        EXPECT_EQ(a->GetInteger("Open"), 0);
        EXPECT_FALSE(a->GetBool("Missing"));
        Step();
    }
    EXPECT_EQ(a->GetInteger("Action"), 1);
    EXPECT_FALSE(a->GetBool("Open"));
    const std::vector<std::string> errors = Log::Texts(LogLevel::Error);
    // The reports come in the order of the first bad call for each name. SetTrigger runs before
    // GetInteger, so the text about "Open" speaks of a trigger and not of an int.
    ASSERT_EQ(errors.size(), 4u) << "GetInteger(\"Open\") shares the report of SetTrigger(\"Open\")";
    EXPECT_EQ(errors[0], "Animator on 'A': no parameter 'Nope' in Animators/Hotspot.json");
    EXPECT_EQ(errors[1], "Animator on 'A': parameter 'Action' is an int, not a bool");
    EXPECT_EQ(errors[2], "Animator on 'A': parameter 'Open' is a bool, not a trigger");
    EXPECT_EQ(errors[3], "Animator on 'A': no parameter 'Missing' in Animators/Hotspot.json");
    EXPECT_EQ(a->currentStateName(), "Play");
}

TEST(AnimatorFiles, AMissingOrMalformedControllerIsLoggedAndTheAnimatorDoesNothing) {
    test::TestWorld t;
    // Valid JSON, but its one state names a clip that is not there, and that rejects the whole
    // controller. The other file fails earlier, in parsing.
    t.Write("Animators/Broken.json", R"({"states": [{"name": "A", "clip": "Nowhere"}]})");
    t.Write("Animators/NotJson.json", "{states");
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [)" + Hotspot("Missing", "Animators/Missing.json") + "," +
                                     Hotspot("Broken", "Animators/Broken.json") + "," +
                                     Hotspot("NotJson", "Animators/NotJson.json") + "]}"))
        << "a bad asset does not fail the scene";
    EXPECT_TRUE(Log::Contains("animator controller not loaded: Animators/Missing.json: cannot be read"));
    EXPECT_TRUE(Log::Contains("animator controller not loaded: Animators/Broken.json: /states/0/clip: no clip named 'Nowhere'"));
    EXPECT_TRUE(Log::Contains("animator controller not loaded: Animators/NotJson.json: not valid JSON"));
    // Drops the loading errors so that the comparison below sees only what using the animator
    // adds.
    Log::Clear();
    auto* animator = t->Find("Broken")->GetComponent<Animator>();
    for (int i = 0; i < 3; ++i) {
        animator->SetInteger("Action", 1);
        t.Step();
    }
    // Without a controller there is no default state to enter, so the name stays empty, and the
    // three calls leave a single report.
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_EQ(Log::Texts(LogLevel::Error),
              std::vector<std::string>{"Animator on 'Broken': no controller ('Animators/Broken.json' did not load); parameters are ignored"});
}

}  // namespace
}  // namespace orv
