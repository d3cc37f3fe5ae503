#include "engine/input/Input.h"

#include <algorithm>

#include "engine/diag/Log.h"

namespace orv {

// Adding a source twice has no effect; otherwise Latch would apply its events twice. Only the raw
// pointer is kept, so remove a source before destroying it.
void Input::AddSource(InputSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

Touch* Input::FindTouch(int id) {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::Latch(int frame, float time) {
    // Touches that ended last frame are gone; the others stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    pointerDelta_ = {};
    frameEdges_ = {};

    // Events deferred by the last Latch are already in queued_, so they are applied ahead of
    // anything the sources add now.
    std::vector<InputEvent> events;
    events.swap(queued_);
    for (InputSource* source : sources_) source->Poll(frame, time, events);

    // A touch that begins and ends in the same frame is seen as began now and ended next frame.
    std::vector<InputEvent> deferred;
    for (const InputEvent& event : events) Apply(event, deferred);
    queued_ = std::move(deferred);

    // Edges are merged, not copied, because frames may pass without a fixed step. A press in one
    // frame and its release in the next then both reach the following step.
    fixedEdges_.pointerDown = fixedEdges_.pointerDown || frameEdges_.pointerDown;
    fixedEdges_.pointerUp = fixedEdges_.pointerUp || frameEdges_.pointerUp;
    for (const std::string& key : frameEdges_.keysDown)
        if (!Has(fixedEdges_.keysDown, key)) fixedEdges_.keysDown.push_back(key);
    for (const std::string& key : frameEdges_.keysUp)
        if (!Has(fixedEdges_.keysUp, key)) fixedEdges_.keysUp.push_back(key);
}

void Input::EndFixedStep() {
    inFixedStep_ = false;
    fixedEdges_ = {};
}

void Input::Apply(const InputEvent& event, std::vector<InputEvent>& deferred) {
    switch (event.kind) {
        case InputEventKind::TouchDown:
            if (!ApplyTouchDown(event)) deferred.push_back(event);
            return;
        case InputEventKind::TouchMove:
            ApplyTouchMove(event);
            return;
        case InputEventKind::TouchUp:
            if (!ApplyTouchUp(event)) deferred.push_back(event);
            return;
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            ApplyKey(event);
            return;
        case InputEventKind::Acceleration:
            acceleration_ = event.acceleration;
            return;
        case InputEventKind::Quit:
            quit_ = true;
            return;
    }
}

bool Input::ApplyTouchDown(const InputEvent& event) {
    Touch* touch = FindTouch(event.touchId);
    // An ended touch stays listed until the next Latch, so a new press with its id waits; this
    // keeps ids unique in touches_.
    if (touch && touch->phase == TouchPhase::Ended) return false;
    if (!touch) {
        touches_.push_back({event.touchId, TouchPhase::Began, event.position, {}});
    } else {
        touch->position = event.position;
    }
    if (event.touchId == 0) {
        // The jump to the press point is left out of pointerDelta_, so a tap far from the last one
        // does not swing the mouse axes.
        mousePosition_ = event.position;
        pointerHeld_ = frameEdges_.pointerDown = true;
    }
    return true;
}

void Input::ApplyTouchMove(const InputEvent& event) {
    if (event.touchId == 0) {
        // Must run before mousePosition_ is overwritten. Moves from x 100 to 110 and then 125 in
        // one frame add up to 25, which GetAxis reports as 2.5.
        pointerDelta_ += event.position - mousePosition_;
        mousePosition_ = event.position;
    }
    Touch* touch = FindTouch(event.touchId);
    if (!touch || touch->phase == TouchPhase::Ended) return;  // hovering mouse
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

bool Input::ApplyTouchUp(const InputEvent& event) {
    Touch* touch = FindTouch(event.touchId);
    // A release of an unknown touch counts as handled; returning false would defer it again every
    // frame.
    if (!touch) return true;
    // A touch pressed and released in frame 5 reads Began in 5 and Ended in 6, and is gone in 7.
    if (touch->phase == TouchPhase::Began) return false;
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->phase = TouchPhase::Ended;
    if (event.touchId == 0) {
        mousePosition_ = event.position;
        pointerHeld_ = false;
        frameEdges_.pointerUp = true;
    }
    return true;
}

// A repeated KeyDown for a held key raises no edge, nor does a KeyUp for a key not held. Keys are
// not deferred: one pressed and released within a frame shows both edges though GetKey is already
// false.
void Input::ApplyKey(const InputEvent& event) {
    const bool held = Has(keysHeld_, event.key);
    if (event.kind == InputEventKind::KeyDown && !held) {
        keysHeld_.push_back(event.key);
        frameEdges_.keysDown.push_back(event.key);
    } else if (event.kind == InputEventKind::KeyUp && held) {
        std::erase(keysHeld_, event.key);
        frameEdges_.keysUp.push_back(event.key);
    }
}

const Touch& Input::GetTouch(int index) const {
    static const Touch none{-1, TouchPhase::Ended, {}, {}};
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input.GetTouch: index ", index, " out of range (", touchCount(), " touches)");
        return none;
    }
    return touches_[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view axis) const {
    constexpr float kSensitivity = 0.1f;
    if (axis == "Mouse X") return pointerDelta_.x * kSensitivity;
    if (axis == "Mouse Y") return pointerDelta_.y * kSensitivity;
    Log::Error("Input.GetAxis: no axis named '", axis, "'");
    return 0.0f;
}

bool Input::GetButton(std::string_view button) const {
    if (button == "Fire1") return pointerHeld_;
    Log::Error("Input.GetButton: no button named '", button, "'");
    return false;
}

bool Input::GetButtonDown(std::string_view button) const {
    // Other names go through GetButton, which logs them and returns false.
    return button == "Fire1" ? edges().pointerDown : GetButton(button);
}

bool Input::GetButtonUp(std::string_view button) const { return button == "Fire1" ? edges().pointerUp : GetButton(button); }

bool Input::Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKey(std::string_view key) const { return Has(keysHeld_, key); }
bool Input::GetKeyDown(std::string_view key) const { return Has(edges().keysDown, key); }
bool Input::GetKeyUp(std::string_view key) const { return Has(edges().keysUp, key); }

}  // namespace orv
