/*
 * Turns the page's mouse, touch, key and history events into engine events. The browser's
 * callbacks receive the WebInput as their user data and call its public methods, which translate
 * and queue; Poll empties the queue. The back event comes through an exported C function with no
 * such data, so it finds the object through `active`. Fingers pass through a table that gives each
 * browser identifier a small touch id for as long as the finger is down.
 */
#include "backends/web/WebInput.h"

#include <algorithm>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/diag/Log.h"

namespace orv {
namespace {

WebInput* active = nullptr;

// Keeps one history entry above the page: the browser's back pops it, the page puts it back
// and the app gets its back key.
EM_JS(void, orv_web_listen_back, (), {
    if (!window.orvantaBack) {
        // Kept on the window so that a later WebInput finds it and adds no second listener, which
        // would report each back twice.
        window.orvantaBack = function() {
            history.pushState({orvanta : true}, "");
            Module._orv_web_back();
        };
        window.addEventListener("popstate", window.orvantaBack);
    }
    history.pushState({orvanta : true}, "");
});

// The desktop's key names (SDL's) for the DOM's.
std::string KeyName(const std::string& dom) {
    static const std::unordered_map<std::string, std::string> names = {
        {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"},       {"ArrowDown", "Down"},
        {"Enter", "Return"},   {" ", "Space"},          {"Escape", "Escape"},     {"Backspace", "Backspace"},
        {"Tab", "Tab"},        {"GoBack", "Escape"},    {"BrowserBack", "Escape"}};
    if (const auto found = names.find(dom); found != names.end()) return found->second;
    // Letters are named by their capital: both "a" and "A" give "A". Other printable ASCII
    // characters and "F1" to "F12" pass unchanged; "Shift" or an accented letter gives an empty
    // name, which callers take as a key to ignore.
    if (dom.size() == 1 && dom[0] >= 'a' && dom[0] <= 'z') return std::string(1, static_cast<char>(dom[0] - 'a' + 'A'));
    if (dom.size() == 1 && dom[0] > ' ' && dom[0] < 0x7f) return dom;
    if (dom.size() >= 2 && dom.size() <= 3 && dom[0] == 'F' && dom[1] >= '1' && dom[1] <= '9') return dom;
    return {};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    // Only the main button, 0, presses and releases; the others are left to the page.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // Moves count only while the button is down, as a touch's do.
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input.Pointer(InputEventKind::TouchDown, 0, event->targetX, event->targetY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!input.mouseHeld()) return EM_FALSE;
            input.Pointer(InputEventKind::TouchMove, 0, event->targetX, event->targetY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Releases are heard on the whole window, so one whose press did not begin on the
            // canvas is dropped here.
            if (!input.mouseHeld()) return EM_FALSE;
            input.Pointer(InputEventKind::TouchUp, 0, event->targetX, event->targetY);
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event lists the fingers that stayed still as well: with two down and one moving,
        // only the moving one is passed on.
        if (!point.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            input.Pointer(InputEventKind::TouchDown, input.FingerDown(point.identifier), point.targetX, point.targetY);
            continue;
        }
        const int id = input.FingerId(point.identifier);
        // A finger whose start was not seen here has no touch id, so its moves and end are
        // dropped.
        if (id < 0) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            input.Pointer(InputEventKind::TouchMove, id, point.targetX, point.targetY);
        } else {
            // A cancelled touch ends here like a lifted one, so no touch stays down in the engine.
            // The id is freed only after its TouchUp is queued.
            input.Pointer(InputEventKind::TouchUp, id, point.targetX, point.targetY);
            input.FingerUp(point.identifier);
        }
    }
    return EM_TRUE;  // no emulated mouse events after the touches
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    // A held key gives one KeyDown; its repeats are swallowed, and returning true also keeps the
    // browser from acting on them.
    if (event->repeat) return EM_TRUE;
    auto& input = *static_cast<WebInput*>(self);
    const std::string name = KeyName(event->key);
    if (name.empty()) return EM_FALSE;
    input.Key(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, event->key);
    return EM_TRUE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void orv_web_back() {
    if (active) active->Back();
}

WebInput::WebInput(WebCanvas& canvas) : canvas_(canvas) {
    if (active) Log::Error("web: a second WebInput replaces the first");
    active = this;
    Listen(this);
    orv_web_listen_back();
}

WebInput::~WebInput() {
    Listen(nullptr);
    // The history listener stays on the window after this, and its call does nothing while the
    // pointer is null.
    active = nullptr;
}

void WebInput::Listen(WebInput* input) {
    const char* target = canvas_.selector().c_str();
    const auto mouse = input ? OnMouse : nullptr;
    const auto touch = input ? OnTouch : nullptr;
    const auto key = input ? OnKey : nullptr;
    emscripten_set_mousedown_callback(target, input, EM_TRUE, mouse);
    // Moves and releases are taken from the window, not the canvas, so a drag that leaves the
    // canvas goes on and still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(target, input, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, input, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, input, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, input, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
}

void WebInput::Poll(int, float, std::vector<InputEvent>& out) {
    // Appends in order of arrival, after whatever the caller's list already holds.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void WebInput::Back() {
    // A history event has no release of its own, so both halves are queued together and reach the
    // same Poll.
    pending_.push_back(InputEvent::Key(InputEventKind::KeyDown, "Escape"));
    pending_.push_back(InputEvent::Key(InputEventKind::KeyUp, "Escape"));
}

void WebInput::Key(InputEventKind kind, const std::string& domKey) {
    const std::string name = KeyName(domKey);
    if (!name.empty()) pending_.push_back(InputEvent::Key(kind, name));
}

void WebInput::Pointer(InputEventKind kind, int touchId, double cssX, double cssY) {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvas_.selector().c_str(), &width, &height);
    const double ratio = canvas_.pixelRatio();
    // CSS counts y down from the top, the engine up from the bottom. With a buffer 1600 high and
    // ratio 2, the CSS point (100, 50) becomes (200, 1500).
    const Vec2 at{static_cast<float>(cssX * ratio), static_cast<float>(height - cssY * ratio)};
    // A move leaves the flag alone. A finger holding id 0 sets and clears it just as the mouse
    // does.
    if (touchId == 0 && kind != InputEventKind::TouchMove) mouseHeld_ = kind == InputEventKind::TouchDown;
    pending_.push_back(InputEvent::Touch(kind, touchId, at));
}

int WebInput::FingerDown(long identifier) {
    // Tries ids from 0 until no finger holds one: with 0 and 2 taken, the new finger gets 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& finger) { return finger.second == id; })) ++id;
    fingers_[identifier] = id;
    return id;
}

int WebInput::FingerId(long identifier) const {
    const auto found = fingers_.find(identifier);
    return found == fingers_.end() ? -1 : found->second;
}

void WebInput::FingerUp(long identifier) { fingers_.erase(identifier); }

}  // namespace orv
