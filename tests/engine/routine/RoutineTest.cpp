// Timed routines: when they resume, how they stop, and that a routine which deactivates or
// destroys its own object finishes its step safely.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

std::vector<std::string> journal;  // outlives hosts that destroy themselves

// Its routines write a note at each step, tagged with the frame number, so one list shows both the
// order of the steps and the frame in which each ran.
class Host : public Component {
public:
    std::vector<std::string> notes;
    void Note(const std::string& s) {
        notes.push_back(s + "@" + std::to_string(world().time().frameCount));
        journal.push_back(notes.back());
    }

    Routine Wait(float seconds) {
        Note("begin");
        co_await WaitSeconds{seconds};
        Note("end");
    }
    // The name is taken by value: the coroutine keeps its own copy across suspensions, where a
    // reference to the caller's temporary would dangle. The loop has no end, so the routine runs
    // until something stops it.
    Routine Ticker(std::string name) {
        for (;;) {
            Note(name);
            co_await NextFrame{};
        }
    }
    Routine Child() {
        Note("child");
        co_await NextFrame{};
        Note("child done");
    }
    Routine Parent() {
        Note("parent");
        co_await Child();
        Note("parent done");
    }
    Routine Instant() {
        Note("instant");
        // Makes the function a coroutine although it never suspends.
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        Note("after instant");
        co_await NextFrame{};
        Note("next");
    }
    Routine DeactivateSelf() {
        Note("before");
        sceneObject().SetActive(false);
        Note("after");  // the step that stopped the routine still finishes
        // The stop takes effect at this suspension: the routine is never resumed, so the note
        // below it must not appear.
        co_await NextFrame{};
        Note("never");
    }
    Routine DestroySelf() {
        world().Destroy(sceneObject());
        // Note still uses the host's members after Destroy, so the object has to stay alive until
        // the running step suspends.
        Note("still running");
        co_await EndOfFrame{};
        Note("never");
    }
    Routine Throws() {
        // Waiting first makes the exception rise while the world steps its routines, not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

// The world is declared first because the host's initializer uses it. The host is a plain pointer
// and must not be read once its object is destroyed.
struct Fixture {
    test::TestWorld t;
    Host* host = &t->CreateObject("host").AddComponent<Host>();
};

TEST(Routine, WaitSecondsResumesAtTheFirstDueFrame) {
    struct Case {
        float seconds;
        float dt;
        int endFrame;
    };
    // Started before frame 1 (time 0): due once time >= seconds, never in the frame it began.
    for (const Case c : {Case{0.3f, 0.1f, 3}, Case{0.3f, 0.25f, 2}, Case{0.0f, 0.1f, 1}, Case{1.0f, 1.0f / 60, 60}}) {
        Fixture f;
        f.host->StartRoutine(f.host->Wait(c.seconds));
        EXPECT_EQ(f.host->notes, std::vector<std::string>{"begin@0"}) << "the first step runs at once";
        // Stops one frame short, to show that the routine has not resumed early; the single step
        // after it must resume it.
        f.t.Step(c.endFrame - 1, c.dt);
        EXPECT_EQ(f.host->notes.size(), 1u) << c.seconds << "s at dt " << c.dt;
        f.t.Step(1, c.dt);
        EXPECT_EQ(f.host->notes.back(), "end@" + std::to_string(c.endFrame)) << c.seconds << "s at dt " << c.dt;
    }
}

TEST(Routine, AwaitingAnotherRoutineWaitsForItsEnd) {
    Fixture f;
    f.host->StartRoutine(f.host->Parent());
    f.t.Step(2);
    // The parent goes on in the same frame in which its child ends, with no extra frame in
    // between.
    EXPECT_EQ(f.host->notes, (std::vector<std::string>{"parent@0", "child@0", "child done@1", "parent done@1"}));

    f.host->notes.clear();
    f.host->StartRoutine(f.host->ParentOfInstant());
    EXPECT_EQ(f.host->notes, (std::vector<std::string>{"instant@2", "after instant@2"}))
        << "a child that ends at once does not suspend its parent";
}

TEST(Routine, StopByHandleByNameAndAll) {
    Fixture f;
    // Two routines share a name here. The handle stops just one of them, so b keeps ticking until
    // its name is stopped.
    const RoutineHandle a = f.host->StartRoutine("tick", f.host->Ticker("a"));
    f.host->StartRoutine("tick", f.host->Ticker("b"));
    f.host->StartRoutine("other", f.host->Ticker("c"));
    f.host->StopRoutine(a);
    f.host->StopRoutine(a);  // stopping an ended routine does nothing
    f.t.Step();
    EXPECT_EQ(f.host->notes, (std::vector<std::string>{"a@0", "b@0", "c@0", "b@1", "c@1"}));

    f.host->notes.clear();
    f.host->StopRoutine("tick");
    f.t.Step();
    EXPECT_EQ(f.host->notes, std::vector<std::string>{"c@2"});

    f.host->notes.clear();
    f.host->StopAllRoutines();
    f.host->StopRoutine("missing");
    f.host->StopRoutine(RoutineHandle{});
    f.t.Step();
    EXPECT_TRUE(f.host->notes.empty());
    // Stopped routines have to leave the scheduler as well as fall silent, or they would pile up
    // there.
    EXPECT_EQ(f.t->routines().count(), 0u);
}

// The parent is suspended inside the child when it is stopped. If the child lived on by itself,
// "child done@1" would appear.
TEST(Routine, StoppingAParentStopsItsChild) {
    Fixture f;
    const RoutineHandle parent = f.host->StartRoutine(f.host->Parent());
    f.host->StopRoutine(parent);
    f.t.Step(3);
    EXPECT_EQ(f.host->notes, (std::vector<std::string>{"parent@0", "child@0"}));
    EXPECT_EQ(f.t->routines().count(), 0u);
}

TEST(Routine, DeactivationStopsAndSelfDeactivationFinishesTheStep) {
    Fixture f;
    f.host->StartRoutine(f.host->Ticker("t"));
    f.host->sceneObject().SetActive(false);
    f.t.Step(2);
    EXPECT_EQ(f.host->notes, std::vector<std::string>{"t@0"});

    f.host->notes.clear();
    EXPECT_TRUE(f.host->StartRoutine(f.host->Ticker("t")).empty()) << "an inactive object cannot start routines";
    EXPECT_TRUE(Log::Contains("not started: the object is inactive"));

    // Activating the object again does not revive the ticker stopped above. A revived one would
    // add "t@3" to the notes.
    f.host->sceneObject().SetActive(true);
    f.host->StartRoutine(f.host->DeactivateSelf());
    f.t.Step(2);
    EXPECT_EQ(f.host->notes, (std::vector<std::string>{"before@2", "after@2"}));
    EXPECT_EQ(f.t->routines().count(), 0u);
}

TEST(Routine, SelfDestructionFinishesTheStepAndEndsTheRoutine) {
    Fixture f;
    // The journal is global and every host writes to it, so notes from earlier tests have to go
    // first.
    journal.clear();
    f.host->StartRoutine(f.host->DestroySelf());
    f.t.Step(2);
    // The first step runs inside StartRoutine, in frame 0. The host is gone after the steps, so
    // the notes are read from the journal.
    EXPECT_EQ(journal, std::vector<std::string>{"still running@0"});
    EXPECT_EQ(f.t->routines().count(), 0u);
    EXPECT_EQ(f.t->Find("host"), nullptr);
}

TEST(Routine, AnExceptionEndsOnlyThatRoutine) {
    Fixture f;
    f.host->StartRoutine("bad", f.host->Throws());
    f.host->StartRoutine(f.host->Ticker("t"));
    f.t.Step(2);
    EXPECT_TRUE(Log::Contains("routine 'bad' ended by an exception: boom"));
    // The exception comes in frame 1, and the other routine still ticks in frame 2.
    EXPECT_EQ(f.host->notes.back(), "t@2");
}

}  // namespace
}  // namespace orv
