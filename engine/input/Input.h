#pragma once
// The input state of one frame. Events arrive from input sources (the platform's event pump,
// a test script) and are folded in once per frame at the input step; during the rest of the
// frame the state does not change. Touch 0 also drives the mouse: position, button 0 and the
// button "Fire1". The axes "Mouse X" and "Mouse Y" are the pointer's motion this frame in
// pixels times 0.1.
//
// Edges (button and key down and up) are read per frame, except inside a fixed step: there
// each edge is seen by exactly one fixed step, the first after the frame that latched it,
// however many fixed steps a frame runs (none, one or several).

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace orv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 deltaPosition{};  // motion since the previous frame, pixels
};

// Something that produces input events each frame (the event pump, a script).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(int frame, float time, std::vector<InputEvent>& out) = 0;
};

class Input {
public:
    void Push(const InputEvent& event) { queued_.push_back(event); }
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    // Folds the queued and polled events into this frame's state.
    void Latch(int frame, float time);
    // The World brackets each fixed step with these: in between, edges are the fixed-step ones,
    // which the end of the step consumes.
    void BeginFixedStep() { inFixedStep_ = true; }
    void EndFixedStep();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;  // index out of range: logged, returns an ended dummy
    const std::vector<Touch>& touches() const { return touches_; }

    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && edges().pointerDown; }
    bool GetMouseButtonUp(int button) const { return button == 0 && edges().pointerUp; }
    float GetAxis(std::string_view axis) const;  // "Mouse X", "Mouse Y"; unknown: logged, 0
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    const std::vector<std::string>& keysHeld() const { return keysHeld_; }  // names, in the order pressed
    Vec3 acceleration() const { return acceleration_; }
    bool quitRequested() const { return quit_; }

private:
    struct Edges {
        bool pointerDown = false, pointerUp = false;
        std::vector<std::string> keysDown, keysUp;
    };

    const Edges& edges() const { return inFixedStep_ ? fixedEdges_ : frameEdges_; }
    static bool Has(const std::vector<std::string>& keys, std::string_view key);
    void Apply(const InputEvent& event, std::vector<InputEvent>& deferred);
    // False when the event must wait for the next frame (a touch that ends and begins again, or
    // begins and ends, within one frame).
    bool ApplyTouchDown(const InputEvent& event);
    bool ApplyTouchUp(const InputEvent& event);
    void ApplyTouchMove(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    Touch* FindTouch(int id);

    std::vector<InputSource*> sources_;
    std::vector<InputEvent> queued_;
    std::vector<Touch> touches_;
    Vec2 mousePosition_{};
    Vec2 pointerDelta_{};
    bool pointerHeld_ = false;
    std::vector<std::string> keysHeld_;
    Edges frameEdges_;  // latched this frame
    Edges fixedEdges_;  // latched since the last fixed step
    bool inFixedStep_ = false;
    Vec3 acceleration_{0, 0, 0};  // in g; zero until a sensor reports (a desktop has none)
    bool quit_ = false;
};

}  // namespace orv
