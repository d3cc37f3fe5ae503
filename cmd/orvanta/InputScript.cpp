/*
 * Turns a JSON script of input events into a ScriptedInput that can be replayed frame by frame.
 * Text read from disk is parsed as JSON, then the entries of its "events" array are checked and
 * added one at a time, in array order, to a single script. The readers of one event share an error
 * string: the first problem fills it, later reads then return defaults, and the event is refused.
 * One refused event discards the whole script, so a caller gets either a complete script or none.
 * Loading from a file logs the reason and leaves the run without a script.
 */
#include "cmd/orvanta/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"

namespace orv {
namespace {

using Json = nlohmann::json;

// Reads the fields of one event; the first problem is kept in `error`.
class EventReader {
public:
    // Both references must outlive the reader, and `error` must come in empty, since a non-empty
    // string already counts as a failure.
    EventReader(const Json& event, std::string& error) : event_(event), error_(error) {}

    bool ok() const { return error_.empty(); }

    // Returns `minimum` on failure, so the caller's arithmetic stays in range until it checks
    // ok(). A number written as 3.0 is refused because JSON holds it as a float. The upper bound
    // keeps the value inside an int.
    int Count(const char* name, int minimum) {
        const Json* value = Field(name);
        if (!value) return minimum;
        if (!value->is_number_integer() || value->get<long long>() < minimum || value->get<long long>() > 1'000'000) {
            Fail(std::string("'") + name + "' needs a whole number >= " + std::to_string(minimum));
            return minimum;
        }
        return value->get<int>();
    }

    // A distance in screen pixels.
    float Pixels(const char* name) {
        const Json* value = Field(name);
        if (!value) return 0;
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            Fail(std::string("'") + name + "' needs a number");
            return 0;
        }
        // An off-screen value is still returned; only ok() tells the caller not to use it.
        if (!OnAnyScreen(value->get<double>())) FailOffScreen(name);
        return value->get<float>();
    }

    // Takes exactly two finite numbers, each within the pixel limit on either side of zero.
    Vec2 Point(const char* name) {
        const Json* value = Field(name);
        if (!value) return {};
        if (!IsNumbers(*value, 2)) {
            Fail(std::string("'") + name + "' needs [x, y]");
            return {};
        }
        if (!OnAnyScreen((*value)[0].get<double>()) || !OnAnyScreen((*value)[1].get<double>())) FailOffScreen(name);
        return {(*value)[0].get<float>(), (*value)[1].get<float>()};
    }

    Vec3 Vector(const char* name) {
        const Json* value = Field(name);
        if (!value) return {};
        if (!IsNumbers(*value, 3)) {
            Fail(std::string("'") + name + "' needs [x, y, z]");
            return {};
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    }

    std::string Text(const char* name) {
        const Json* value = Field(name);
        if (!value) return {};
        if (!value->is_string() || value->get<std::string>().empty()) {
            Fail(std::string("'") + name + "' needs a name");
            return {};
        }
        return value->get<std::string>();
    }

    // Keeps the earliest reason, so a follow-on failure can't hide the one that caused it.
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }

private:
    // Null means the field is absent or an earlier read failed, which lets callers read several
    // fields in a row and check ok() once. An event with neither "frame" nor "type" therefore
    // reports only 'frame'. The pointer refers into the event itself, so nothing is copied.
    const Json* Field(const char* name) {
        if (!ok()) return nullptr;
        const auto found = event_.find(name);
        if (found == event_.end()) {
            Fail(std::string("'") + name + "' is missing");
            return nullptr;
        }
        return &*found;
    }

    static bool OnAnyScreen(double pixels) { return std::abs(pixels) <= InputScriptLimits::kMaxPixels; }

    void FailOffScreen(const char* name) {
        Fail(std::string("'") + name + "' is far outside the screen (more than " +
             std::to_string(static_cast<int>(InputScriptLimits::kMaxPixels)) + " pixels)");
    }

    static bool IsNumbers(const Json& value, std::size_t count) {
        if (!value.is_array() || value.size() != count) return false;
        for (const Json& n : value)
            if (!n.is_number() || !std::isfinite(n.get<double>())) return false;
        return true;
    }

    const Json& event_;
    std::string& error_;
};

// False, failing `read`, when `events` more would take the script past its limit.
bool WithinBudget(const ScriptedInput& script, std::size_t events, EventReader& read) {
    // Counts what the script already holds, so many small events reach the limit just as one long
    // drag does.
    if (script.eventCount() + events <= InputScriptLimits::kMaxEvents) return true;
    read.Fail("the script replays more than " + std::to_string(InputScriptLimits::kMaxEvents) +
              " input events in all");
    return false;
}

// Adds one event's input to `script`; false with `error` set when a field is wrong.
bool AddEvent(const Json& event, ScriptedInput& script, std::string& error) {
    if (!event.is_object()) {
        error = "an event is an object";
        return false;
    }
    EventReader read(event, error);
    const int frame = read.Count("frame", 1);
    const std::string type = read.Text("type");
    const bool moves = type == "drag" || type == "pinch";
    const int frames = moves ? read.Count("frames", 1) : 0;
    // Checked before anything is stored: a drag stores each of its moves.
    const std::size_t replayed = (type == "pinch" ? 2u : 1u) * (static_cast<std::size_t>(frames) + 2);
    // The budget charges two events plus one per move frame, for each finger. A drag over 10
    // frames costs 12, a pinch over 10 costs 2 * 12 = 24, and a type without moves is charged 2.
    if (!read.ok() || !WithinBudget(script, replayed, read)) return false;

    if (type == "tap") {
        const Vec2 at = read.Point("at");
        if (read.ok()) script.Tap(frame, at, InputScriptTouches::kMouse);
    } else if (type == "drag") {
        const Vec2 from = read.Point("from");
        const Vec2 to = read.Point("to");
        if (read.ok()) script.Drag(frame, from, to, frames, InputScriptTouches::kMouse);
    } else if (type == "pinch") {
        const Vec2 center = read.Point("center");
        const float from = read.Pixels("from");
        const float to = read.Pixels("to");
        if (read.ok() && (from <= 0 || to <= 0)) read.Fail("pinch distances must be > 0");
        // Leaves before the loop, which stores two drags and has no check of its own.
        if (!read.ok()) return false;
        // Two fingers move on a horizontal line, each half the distance from the centre. With the
        // centre at (400, 300), from 100 and to 200, one goes from x = 350 to 300 and the other
        // from 450 to 500, both at y = 300.
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -0.5f : 0.5f;
            script.Drag(frame, center + Vec2{sign * from, 0}, center + Vec2{sign * to, 0}, frames,
                        InputScriptTouches::kPinchFingers[side]);
        }
    } else if (type == "key") {
        const std::string key = read.Text("key");
        // The name is looked up here only to refuse an unknown key while loading; the script
        // stores the name, not the key code.
        if (read.ok() && SDL_GetKeyFromName(key.c_str()) == SDLK_UNKNOWN) read.Fail("'" + key + "' is not a key name");
        if (read.ok()) script.Key(frame, key);
    } else if (type == "tilt") {
        const Vec3 g = read.Vector("g");
        if (read.ok()) script.At(frame, InputEvent::Tilt(g));
    } else if (type == "quit") {
        InputEvent quit;
        quit.kind = InputEventKind::Quit;
        script.At(frame, quit);
    } else {
        read.Fail("unknown type '" + type + "' (tap, drag, pinch, key, tilt, quit)");
    }
    return read.ok();
}

}  // namespace

std::optional<ScriptedInput> ParseInputScript(std::string_view json, std::string& error) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& e) {
        error = e.what();  // names the line and column, or the number beyond a double's range
        return std::nullopt;
    }
    const auto events = root.is_object() ? root.find("events") : root.end();
    // The order matters: `events` may be dereferenced only once it is known not to be the end
    // iterator. An empty array passes and gives an empty script.
    if (!root.is_object() || events == root.end() || !events->is_array()) {
        error = "the top level needs an \"events\" array";
        return std::nullopt;
    }
    ScriptedInput script;
    for (std::size_t i = 0; i < events->size(); ++i) {
        std::string why;
        if (!AddEvent((*events)[i], script, why)) {
            // The index counts from 0, so "event 2" is the third entry.
            error = "event " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
    }
    return script;
}

std::optional<ScriptedInput> LoadInputScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("script ", file.string(), ": cannot be read; running without it");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then rejects like other malformed
    // JSON.
    text << in.rdbuf();
    std::string error;
    std::optional<ScriptedInput> script;
    try {
        // If this throws, the assignment never happens and `script` stays empty, so the check
        // below covers both kinds of failure.
        script = ParseInputScript(text.str(), error);
    } catch (const std::exception& e) {  // out of memory, or a fault the parser did not foresee
        error = e.what();
    }
    if (!script) Log::Error("script ", file.string(), ": ", error, "; running without it");
    return script;
}

}  // namespace orv
