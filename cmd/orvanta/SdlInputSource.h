#pragma once
// The app's input: SDL's events through the SdlEventPump, with a script's touches and keys
// pushed into SDL's queue first, so scripted input takes the same path as a real mouse,
// touch screen or keyboard. Script touch 0 becomes the mouse (whole window points, so
// positions round to the pixel grid of the window); other ids become fingers, which the pump
// numbers from the lowest free touch id. Tilt cannot travel as an SDL event without a real
// sensor, so it goes to the engine directly, after the pump's own events of the frame.

#include <optional>
#include <vector>

#include <SDL.h>

#include "backends/sdl/SdlEventPump.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace orv {

class SdlInputSource final : public InputSource {
public:
    // `window` must outlive the source.
    SdlInputSource(SDL_Window* window, std::optional<ScriptedInput> script);

    void Poll(int frame, float time, std::vector<InputEvent>& out) override;
    // Timed events to send the same way (the script's, or an empty one made on first use).
    ScriptedInput& script() {
        if (!script_) script_.emplace();
        return *script_;
    }

private:
    void PushToSdl(const InputEvent& event);

    SDL_Window* window_;
    SdlEventPump pump_;
    std::optional<ScriptedInput> script_;
};

}  // namespace orv
