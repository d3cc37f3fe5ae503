// The --script format: what each event type expands to, frame by frame, and which mistakes a
// script file is refused for.

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "cmd/orvanta/InputScript.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

// Feeds JSON text to the script parser and checks the timed input events that come out, or the
// reason given for refusing it. A parsed script is polled with a frame number, and the events it
// returns are compared field by field with lists written by hand. Refusals are checked through the
// parser's error string and, for files on disk, through the error log that LoadInputScript writes
// to.
struct Expected {
    int frame;
    InputEventKind kind;
    // The defaults matter: every field is compared for every event, so a field left out here
    // states that the event must hold the default too.
    int touchId = 0;
    Vec2 position{};
    std::string key{};
    Vec3 acceleration{};
};

struct ExpansionCase {
    const char* name;
    // One event object only; the test wraps it in the "events" array.
    const char* event;
    std::vector<Expected> events;
};

// Polls frames 1 to `frames` in rising order and tags each event with the frame that returned it,
// so timing and order can be checked together.
std::vector<std::pair<int, InputEvent>> Expand(ScriptedInput& script, int frames) {
    std::vector<std::pair<int, InputEvent>> all;
    for (int frame = 1; frame <= frames; ++frame) {
        // A new vector for each frame keeps events of earlier frames from being collected again
        // under a later number.
        std::vector<InputEvent> out;
        // The second argument stays 0 throughout, so the expected timing follows from the frame
        // number alone.
        script.Poll(frame, 0, out);
        for (const InputEvent& e : out) all.emplace_back(frame, e);
    }
    return all;
}

TEST(InputScriptTest, EachEventTypeExpandsToTimedInput) {
    using K = InputEventKind;
    // The drag presses at frame 1, then moves in two equal steps, (50, 20) at frame 2 and (100,
    // 40) at frame 3, and lifts one frame later at the end point. The pinch distance is the full
    // gap between the fingers: 20 around x = 100 puts them at 90 and 110, and 60 puts them at 70
    // and 130. Its fingers use ids 1 and 2, while taps and drags use 0.
    const std::vector<ExpansionCase> cases = {
        {"tap", R"({"frame": 3, "type": "tap", "at": [10, 20]})",
         {{3, K::TouchDown, 0, {10, 20}}, {4, K::TouchUp, 0, {10, 20}}}},
        {"drag", R"({"frame": 1, "type": "drag", "from": [0, 0], "to": [100, 40], "frames": 2})",
         {{1, K::TouchDown, 0, {0, 0}}, {2, K::TouchMove, 0, {50, 20}}, {3, K::TouchMove, 0, {100, 40}},
          {4, K::TouchUp, 0, {100, 40}}}},
        {"pinch", R"({"frame": 2, "type": "pinch", "center": [100, 50], "from": 20, "to": 60, "frames": 1})",
         {{2, K::TouchDown, 1, {90, 50}}, {2, K::TouchDown, 2, {110, 50}},
          {3, K::TouchMove, 1, {70, 50}}, {3, K::TouchMove, 2, {130, 50}},
          {4, K::TouchUp, 1, {70, 50}}, {4, K::TouchUp, 2, {130, 50}}}},
        {"key", R"({"frame": 2, "type": "key", "key": "Escape"})",
         {{2, K::KeyDown, 0, {}, "Escape"}, {3, K::KeyUp, 0, {}, "Escape"}}},
        {"tilt", R"({"frame": 1, "type": "tilt", "g": [0.5, 0, -0.87]})",
         {{1, K::Acceleration, 0, {}, "", {0.5f, 0, -0.87f}}}},
        {"quit", R"({"frame": 5, "type": "quit"})", {{5, K::Quit}}},
    };
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<ScriptedInput> script = ParseInputScript(std::string(R"({"events": [)") + c.event + "]}", error);
        ASSERT_TRUE(script) << error;
        // Ten frames reach past the last expected event, at frame 5, so a stray late event would
        // show up in the count.
        const auto events = Expand(*script, 10);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(events.size(), c.events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            const auto& [frame, event] = events[i];
            const Expected& want = c.events[i];
            EXPECT_EQ(frame, want.frame);
            EXPECT_EQ(event.kind, want.kind);
            EXPECT_EQ(event.touchId, want.touchId);
            EXPECT_EQ(event.position, want.position);
            EXPECT_EQ(event.key, want.key);
            EXPECT_EQ(event.acceleration, want.acceleration);
        }
    }
}

TEST(InputScriptTest, EventsOfOneFrameKeepTheirFileOrder) {
    std::string error;
    // The two keys of frame 4 stand on either side of an earlier tap, so ordering the events by
    // frame must not swap A and B.
    std::optional<ScriptedInput> script = ParseInputScript(R"({"events": [
        {"frame": 4, "type": "key", "key": "A"},
        {"frame": 2, "type": "tap", "at": [1, 1]},
        {"frame": 4, "type": "key", "key": "B"}]})", error);
    ASSERT_TRUE(script) << error;
    std::vector<InputEvent> frame4;
    // Frame 4 is polled without 2 and 3 before it. The tap's press and release belong to those
    // skipped frames and must not arrive late, and the key releases are due at frame 5, which
    // leaves two events.
    script->Poll(4, 0, frame4);
    ASSERT_EQ(frame4.size(), 2u);
    EXPECT_EQ(frame4[0].key, "A");
    EXPECT_EQ(frame4[1].key, "B");
}

TEST(InputScriptTest, RefusesAWholeScriptForOneBadEvent) {
    // The limit counts expanded events over the whole script. A drag makes a press, its moves and
    // a release, so 1000000 frames give 1000002 events. A tap adds 2 and a drag of 999997 frames
    // adds 999999, together 1000001, one too many, and the message names the event that crosses
    // the limit. Event numbers start at 0. The number 1e999 does not fit a double, so it already
    // fails while the JSON is read, before any event is checked.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{ events: [", "parse error"},
        {R"({"events": [{"frame": 1, "type": "tap", "at": [1e999, 0]}]})", "number overflow parsing '1e999'"},
        {R"({"taps": []})", "\"events\" array"},
        {R"([{"frame": 1, "type": "quit"}])", "\"events\" array"},
        {R"({"events": [7]})", "event 0: an event is an object"},
        {R"({"events": [{"type": "tap", "at": [1, 2]}]})", "event 0: 'frame' is missing"},
        {R"({"events": [{"frame": 0, "type": "quit"}]})", "'frame' needs a whole number >= 1"},
        {R"({"events": [{"frame": 1.5, "type": "quit"}]})", "'frame' needs a whole number >= 1"},
        {R"({"events": [{"frame": 1, "type": "wave"}]})", "unknown type 'wave'"},
        {R"({"events": [{"frame": 1, "type": "tap", "at": [1]}]})", "'at' needs [x, y]"},
        {R"({"events": [{"frame": 1, "type": "tap", "at": [1, "2"]}]})", "'at' needs [x, y]"},
        {R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "frames": 0}]})",
         "'frames' needs a whole number >= 1"},
        {R"({"events": [{"frame": 1, "type": "pinch", "center": [0, 0], "from": 0, "to": 10, "frames": 2}]})",
         "pinch distances must be > 0"},
        {R"({"events": [{"frame": 1, "type": "key", "key": "NoSuchKey"}]})", "'NoSuchKey' is not a key name"},
        {R"({"events": [{"frame": 1, "type": "tilt", "g": [0, 0]}]})", "'g' needs [x, y, z]"},
        {R"({"events": [{"frame": 1, "type": "quit"}, {"frame": 2, "type": "key"}]})", "event 1: 'key' is missing"},
        {R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "frames": 1000000}]})",
         "event 0: the script replays more than 1000000 input events in all"},
        {R"({"events": [{"frame": 1, "type": "tap", "at": [1, 1]},
                        {"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "frames": 999997}]})",
         "event 1: the script replays more than 1000000"},
        {R"({"events": [{"frame": 1, "type": "tap", "at": [1, -1e9]}]})",
         "'at' is far outside the screen (more than 16384 pixels)"},
        {R"({"events": [{"frame": 1, "type": "pinch", "center": [0, 0], "from": 10, "to": 1e30, "frames": 2}]})",
         "'to' is far outside the screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Declared inside the loop so that a reason left from the previous case cannot satisfy
        // this one.
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(InputScriptTest, AFileThatCannotBeReadOrParsedIsLoggedWithItsName) {
    Log::SetEcho(false);
    // The log is shared by the whole process; entries from earlier tests would upset the exact
    // error count below.
    Log::Clear();
    const auto folder = std::filesystem::temp_directory_path() / ("orvanta-script-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(LoadInputScript(folder / "missing.json"));
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. The text is valid JSON, which makes the missing 'at' the cause of the failure
    // rather than the syntax.
    std::ofstream(folder / "broken.json") << R"({"events": [{"frame": 1, "type": "tap"}]})";
    EXPECT_FALSE(LoadInputScript(folder / "broken.json"));
    const std::vector<std::string> errors = Log::Texts(LogLevel::Error);
    // Each failed load must log exactly one error, in call order. The assert also guards the two
    // indexed reads that follow.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("missing.json: cannot be read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("broken.json: event 0: 'at' is missing"), std::string::npos) << errors[1];
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orv
