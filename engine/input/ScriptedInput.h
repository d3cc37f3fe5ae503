#pragma once
// An input source that replays timed events: tests and the app's --script option use it.

#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace orv {

class ScriptedInput : public InputSource {
public:
    // The event is delivered at the input step of frame `frame` (1 is the first frame).
    void At(int frame, const InputEvent& event) {
        events_[frame].push_back(event);
        ++count_;
    }
    void Tap(int frame, Vec2 position, int touchId = 0);                       // down at frame, up at frame + 1
    void Drag(int frame, Vec2 from, Vec2 to, int frames, int touchId = 0);     // down, `frames` moves, up
    void Key(int frame, const std::string& key);                                // down at frame, up at frame + 1

    // Events of one frame come out in the order they were added.
    void Poll(int frame, float time, std::vector<InputEvent>& out) override;

    std::size_t eventCount() const { return count_; }
    // The frame of the latest event, or 0 when there are none.
    int lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

private:
    std::map<int, std::vector<InputEvent>> events_;  // by frame, so a poll reads only its own frame
    std::size_t count_ = 0;
};

}  // namespace orv
