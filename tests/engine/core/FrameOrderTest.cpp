// The frame loop calls components, hooks and routines in one fixed order, and a seeded run
// repeats exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Recorder components and phase hooks append entries such as "r:Update@2" (who, what, frame count)
// to one trace, and the tests step a world and compare that trace with the expected sequence.
// Scenes are loaded from JSON that names the Recorder type, so its registration has to happen
// before a test loads one. The trace is shared by the tests here and outlives each world, so a
// test clears it before the part it wants to look at.
std::vector<std::string> trace;

class Recorder : public Component {
public:
    static void Reflect(TypeBuilder<Recorder>& type) { type.Field("tag", &Recorder::tag); }
    std::string tag = "r";
    void Note(const std::string& what) { trace.push_back(tag + ":" + what + "@" + std::to_string(world().time().frameCount)); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    // Both routines begin here, in the component's first frame. Frame 1 therefore already shows an
    // EndOfFrame entry, while the first NextFrame entry comes in frame 2.
    void Start() override {
        Note("Start");
        StartRoutine(Frames());
        StartRoutine(Ends());
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    Routine Frames() {
        for (;;) {
            co_await NextFrame{};
            Note("NextFrame");
        }
    }
    Routine Ends() {
        for (;;) {
            co_await EndOfFrame{};
            Note("EndOfFrame");
        }
    }
    Routine HalfASecond() {
        co_await WaitSeconds{0.5f};
        Note("Waited");
    }
};
}  // namespace

// Defined outside the unnamed namespace to give it external linkage, so that code in another
// source file can call it.
void RegisterFrameOrderTestTypes(TypeRegistry& registry) {
    RegisterComponent<Recorder>(registry, "Recorder");
}

namespace {

TEST(FrameOrder, OneFrameRunsEveryStepInOrder) {
    trace.clear();
    test::TestWorld t;
    // The hooks go in before the scene loads, so the first step already includes them. The lambda
    // copies phase because the loop variable is gone by the time it runs; t outlives the steps and
    // is held by reference.
    for (FramePhase phase : {FramePhase::Fixed, FramePhase::Input, FramePhase::Ar, FramePhase::Render})
        t->AddHook(phase, [phase, &t] {
            // Indexed by the enum's numeric value, so these names must stay in the order of the
            // FramePhase values 0 to 3.
            static const char* names[] = {"Fixed", "Input", "Ar", "Render"};
            trace.push_back(std::string("hook:") + names[static_cast<int>(phase)] + "@" +
                            std::to_string(t->time().frameCount));
        });
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})"));
    // Loading alone wakes and enables the component, still at frame 0. Start waits for the first
    // step.
    EXPECT_EQ(trace, (std::vector<std::string>{"r:Awake@0", "r:OnEnable@0"}));

    trace.clear();
    t.Step(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(trace, (std::vector<std::string>{"r:Start@1", "r:FixedUpdate@1", "hook:Fixed@1", "hook:Input@1",
                                               "hook:Ar@1", "r:Update@1", "r:LateUpdate@1", "hook:Render@1",
                                               "r:EndOfFrame@1"}));
    trace.clear();
    t.Step(1, 0.005f);  // no fixed step is due
    EXPECT_EQ(trace, (std::vector<std::string>{"hook:Input@2", "hook:Ar@2", "r:Update@2", "r:NextFrame@2",
                                               "r:LateUpdate@2", "hook:Render@2", "r:EndOfFrame@2"}));

    trace.clear();
    t->Destroy(*t->Find("A"));
    t.Step(1, 0.005f);
    // Destroyed objects get no more calls in the frame; they go at its very end.
    EXPECT_EQ(trace, (std::vector<std::string>{"hook:Input@3", "hook:Ar@3", "hook:Render@3", "r:OnDisable@3",
                                               "r:OnDestroy@3"}));
    EXPECT_EQ(t->Find("A"), nullptr);
}

TEST(FrameOrder, FixedStepsCatchUpWithFrameTime) {
    struct Case {
        float dt;
        int frames;
        int fixedSteps;
    };
    // With a step of 0.02 s, 4 frames of 0.05 s make 0.2 s and so 10 steps, while 10 frames of
    // 0.01 s make 0.1 s and so 5: the remainder carries over between frames. The 1 s frame counts
    // as 1/3 s, which holds 16 whole steps.
    for (const Case c : {Case{0.02f, 5, 5}, Case{0.05f, 4, 10}, Case{0.01f, 10, 5}, Case{1.0f, 1, 16}}) {
        trace.clear();
        test::TestWorld t;
        ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})"));
        t.Step(c.frames, c.dt);
        const auto fixed = std::count_if(trace.begin(), trace.end(),
                                         [](const std::string& s) { return s.find("FixedUpdate") != s.npos; });
        // A long frame is clamped to maximumDeltaTime (1/3 s), so at most 16 steps run.
        EXPECT_EQ(fixed, c.fixedSteps) << "dt " << c.dt;
    }
}

// Inside a fixed step both clocks read the step's time; in Update the fixed clock trails the
// frame clock by less than one (configured) step.
TEST(FrameOrder, BothClocksAgreeInFixedStepsAndTheFixedClockTrailsByLessThanAStep) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "A"}]})"));
    t->SetFixedStep(0.05f);
    t->SetFixedStep(0.0f);  // refused: the step stays 0.05
    EXPECT_FLOAT_EQ(t->time().fixedDeltaTime, 0.05f);
    std::vector<std::pair<float, float>> fixedReadings;
    // Sampled from the hook because the clocks agree only within a fixed step; after Step returns,
    // the frame clock has its own value again.
    t->AddHook(FramePhase::Fixed, [&] { fixedReadings.push_back({t->time().time, t->time().fixedTime}); });
    for (int frame = 0; frame < 12; ++frame) {
        t.Step(1, 0.03f);
        // After one frame the clocks read 0.03 and 0, a lag of 0.03. After two they read 0.06 and
        // 0.05, a lag of 0.01. The small negative bound below allows for float rounding.
        const float lag = t->time().time - t->time().fixedTime;
        EXPECT_GE(lag, -1e-5f);
        EXPECT_LT(lag, 0.05f);
    }
    ASSERT_EQ(fixedReadings.size(), 7u);  // 0.36 s of frames hold 7 steps of 0.05 s
    for (std::size_t i = 0; i < fixedReadings.size(); ++i) {
        EXPECT_FLOAT_EQ(fixedReadings[i].first, fixedReadings[i].second);
        EXPECT_NEAR(fixedReadings[i].second, 0.05f * static_cast<float>(i + 1), 1e-5f);
    }
}

// Days into a run the clocks still advance by every frame and step: a float clock stalls at
// 2^19 s (a 0.02 s step no longer changes it) and drifts well before.
TEST(FrameOrder, ClocksNeitherStallNorDriftDaysIntoARun) {
    for (const double start : {524288.0, 500000.0, 1e7}) {
        SCOPED_TRACE(start);
        trace.clear();
        test::TestWorld t;
        ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})"));
        t.Step();
        t->time().time = t->time().fixedTime = start - 1.0 / 60;
        t.Step(1, 1.0f / 60);
        trace.clear();
        const int from = t->time().frameCount;
        Recorder& recorder = *t->Find("A")->GetComponent<Recorder>();
        recorder.StartRoutine(recorder.HalfASecond());
        t.Step(600, 1.0f / 60);
        EXPECT_NE(std::find(trace.begin(), trace.end(), "r:Waited@" + std::to_string(from + 30)), trace.end())
            << "a wait of half a second lasts 30 frames";
        EXPECT_NEAR(t->time().time - start, 10.0, 1e-5);
        EXPECT_NEAR(t->time().fixedTime - start, 10.0, 0.02 + 1e-5);
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s.find("FixedUpdate") != s.npos; }),
                  500);
    }
}

// However far the fixed clock falls behind, one frame runs a bounded number of steps, says
// that it skipped the rest, and the next frame steps normally again.
TEST(FrameOrder, AFrameRunsABoundedNumberOfFixedSteps) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "A"}]})"));
    int steps = 0;
    t->AddHook(FramePhase::Fixed, [&] { ++steps; });
    t->time().time = 1e6;  // the frame clock jumps; the fixed clock is a million seconds behind
    t.Step(1, 0.02f);
    EXPECT_EQ(steps, Time::kMaxFixedStepsPerFrame);
    EXPECT_TRUE(Log::Contains("missed steps are skipped"));
    EXPECT_LT(t->time().time - t->time().fixedTime, 0.02 + 1e-6);
    steps = 0;
    t.Step(1, 0.02f);
    EXPECT_EQ(steps, 1);

    t->SetFixedStep(0.000001f);  // refused: a step that short would run without end
    EXPECT_FLOAT_EQ(t->time().fixedDeltaTime, 0.02f);
}

TEST(FrameOrder, ComponentsAreCalledInCreationOrderAndLateComponentsStartFirst) {
    trace.clear();
    test::TestWorld t;
    // B is listed before A, so calls sorted by name would give a different order from calls in
    // creation order.
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [
        {"name": "B", "components": [{"type": "Recorder", "fields": {"tag": "b"}}]},
        {"name": "A", "components": [{"type": "Recorder", "fields": {"tag": "a"}}]}]})"));
    t.Step();
    auto& late = t->CreateObject("C").AddComponent<Recorder>();
    // The tag replaces the default "r" only after AddComponent has returned. Clearing the trace
    // next leaves just the coming frame's entries, all made under the new tag.
    late.tag = "c";
    trace.clear();
    t.Step(1, 0.01f);
    const std::vector<std::string> updates = [&] {
        std::vector<std::string> u;
        // The colon matters: ":Update" does not match "b:FixedUpdate" or "b:LateUpdate", which a
        // search for "Update" would let in.
        for (const auto& s : trace)
            if (s.find(":Update") != s.npos || s.find(":Start") != s.npos) u.push_back(s);
        return u;
    }();
    EXPECT_EQ(updates, (std::vector<std::string>{"c:Start@2", "b:Update@2", "a:Update@2", "c:Update@2"}));
}

TEST(FrameOrder, SeededRunsRepeatExactly) {
    auto run = [](std::uint32_t seed) {
        trace.clear();
        test::TestWorld t({}, {}, seed);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this lambda
        // returns a hash.
        EXPECT_TRUE(t.LoadScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})"));
        std::size_t hash = 0;
        for (int i = 0; i < 50; ++i) {
            // The frame length comes from the world's own random source, so the seed shapes the
            // clock, and through it the number of fixed steps in the trace.
            t.Step(1, 0.005f + 0.03f * t->random().Value());
            // Multiplying by 31 before adding makes the hash depend on the order of the values as
            // well as on the values.
            hash = hash * 31 + std::hash<float>{}(t->time().time);
        }
        for (const auto& s : trace) hash = hash * 31 + std::hash<std::string>{}(s);
        return hash;
    };
    // Two runs are compared with each other and not with a stored number, since std::hash promises
    // equal results only within one execution of the program.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace orv
