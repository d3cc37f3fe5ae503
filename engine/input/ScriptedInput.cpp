/*
 * Turns taps, drags and key presses into raw events filed under the frame they are due, which Poll
 * copies out when that frame comes.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace orv {

void ScriptedInput::Tap(int frame, Vec2 position, int touchId) {
    At(frame, InputEvent::Touch(InputEventKind::TouchDown, touchId, position));
    At(frame + 1, InputEvent::Touch(InputEventKind::TouchUp, touchId, position));
}

void ScriptedInput::Drag(int frame, Vec2 from, Vec2 to, int frames, int touchId) {
    // At least one move is sent, which also keeps the division below from dividing by zero.
    frames = std::max(frames, 1);
    At(frame, InputEvent::Touch(InputEventKind::TouchDown, touchId, from));
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // With frame 10 and 4 moves, the press is at 10, the moves at 11 to 14 and the release at
        // 15.
        At(frame + i, InputEvent::Touch(InputEventKind::TouchMove, touchId, from + (to - from) * t));
    }
    At(frame + frames + 1, InputEvent::Touch(InputEventKind::TouchUp, touchId, to));
}

void ScriptedInput::Key(int frame, const std::string& key) {
    At(frame, InputEvent::Key(InputEventKind::KeyDown, key));
    At(frame + 1, InputEvent::Key(InputEventKind::KeyUp, key));
}

void ScriptedInput::Poll(int frame, float, std::vector<InputEvent>& out) {
    const auto found = events_.find(frame);
    if (found != events_.end()) out.insert(out.end(), found->second.begin(), found->second.end());
}

}  // namespace orv
