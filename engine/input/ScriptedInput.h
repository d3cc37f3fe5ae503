#pragma once
// An input source that replays timed events: tests and the app's --script option use it.

#include <vector>

#include "engine/input/Input.h"

namespace orv {

class ScriptedInput : public InputSource {
public:
    // The event is delivered at the input step of frame `frame` (1 is the first frame).
    void At(int frame, const InputEvent& event) { events_.push_back({frame, event}); }
    void Tap(int frame, Vec2 position, int touchId = 0);                       // down at frame, up at frame + 1
    void Drag(int frame, Vec2 from, Vec2 to, int frames, int touchId = 0);     // down, `frames` moves, up
    void Key(int frame, const std::string& key);                                // down at frame, up at frame + 1

    void Poll(int frame, float time, std::vector<InputEvent>& out) override;

private:
    struct Timed {
        int frame;
        InputEvent event;
    };
    std::vector<Timed> events_;
};

}  // namespace orv
