#pragma once
// The --script file: timed input for a run, as JSON.
//
//   { "events": [
//       { "frame": 5,  "type": "tap",   "at": [640, 360] },
//       { "frame": 10, "type": "drag",  "from": [200, 300], "to": [600, 300], "frames": 8 },
//       { "frame": 30, "type": "pinch", "center": [640, 360], "from": 100, "to": 300, "frames": 8 },
//       { "frame": 50, "type": "key",   "key": "Escape" },
//       { "frame": 60, "type": "tilt",  "g": [0.5, 0, -0.87] },
//       { "frame": 90, "type": "quit" } ] }
//
// Frames count from 1. Positions are screen pixels, origin bottom-left, +y up. A tap is down at
// its frame and up at the next; a drag is down, `frames` moves, then up; a key is down for one
// frame. Taps and drags are the mouse (touch 0). A pinch is two fingers side by side on a
// horizontal line through `center`, their distance going from `from` to `to` pixels. Tilt is
// the device's acceleration in g.
//
// Touch ids in the parsed script: kMouse is the mouse, any other id is an SDL finger id.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/ScriptedInput.h"

namespace orv {

// A script replays at most kMaxEvents input events in all (a tap is 2, a drag of n frames
// n + 2, a pinch twice that), and no position or distance lies beyond kMaxPixels.
struct InputScriptLimits {
    static constexpr std::size_t kMaxEvents = 1'000'000;
    static constexpr float kMaxPixels = 16384;
};

struct InputScriptTouches {
    static constexpr int kMouse = 0;
    static constexpr int kPinchFingers[2] = {1, 2};
};

// The script's events, or nullopt with `error` set to the event and reason ("event 3: ...").
std::optional<ScriptedInput> ParseInputScript(std::string_view json, std::string& error);

// Reads and parses a script file; nullopt with an error in the log naming the file.
std::optional<ScriptedInput> LoadInputScript(const std::filesystem::path& file);

}  // namespace orv
