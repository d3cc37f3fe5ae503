#pragma once
// The page's input as engine input events: the mouse as touch 0, fingers as touches numbered
// from the lowest free id, keys by the names the desktop uses ("Escape", "Left", "A", ...),
// and the browser's back (the back button or the system's back gesture) as the back key
// ("Escape" down and up). Positions are canvas pixels, origin bottom-left. Events arrive on
// the main thread between frames and are handed over at the next Poll.

#include <string>
#include <unordered_map>
#include <vector>

#include "backends/web/WebCanvas.h"
#include "engine/input/Input.h"

namespace orv {

class WebInput final : public InputSource {
public:
    // Listens on `canvas`'s element (pointer and touch) and the window (keys, back) until
    // destroyed; one at a time. `canvas` must outlive it.
    explicit WebInput(WebCanvas& canvas);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Poll(int frame, float time, std::vector<InputEvent>& out) override;

    // The browser's back: the back key pressed and released.
    void Back();
    // A key by its KeyboardEvent.key value; false for keys the app has no name for.
    void Key(InputEventKind kind, const std::string& domKey);
    // A pointer at CSS pixels from the canvas's top-left corner.
    void Pointer(InputEventKind kind, int touchId, double cssX, double cssY);
    bool mouseHeld() const { return mouseHeld_; }
    // A finger by the browser's identifier; gives the engine's touch id.
    int FingerDown(long identifier);
    int FingerId(long identifier) const;  // -1 when the finger is not down
    void FingerUp(long identifier);

private:
    // Sets the page's callbacks to `input`, or removes them with null.
    void Listen(WebInput* input);

    WebCanvas& canvas_;
    std::vector<InputEvent> pending_;
    std::unordered_map<long, int> fingers_;  // browser identifier -> engine touch id
    bool mouseHeld_ = false;
};

}  // namespace orv
