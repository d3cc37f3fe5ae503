// The app's --script file: any bytes either fail with a message or give scripted input that
// replays through its first frames.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/orvanta/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    std::string error;
    std::optional<ScriptedInput> script =
        ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.empty()) __builtin_trap();  // a refused script always says why
        return 0;
    }
    std::vector<InputEvent> events;
    for (int frame = 1; frame < 4096; ++frame) {
        events.clear();
        script->Poll(frame, static_cast<float>(frame) / 60.0f, events);
    }
    return 0;
}
