#pragma once
// Runs an animator controller (see AnimatorController.h) on its object: named int, float, bool
// and trigger parameters drive transitions between states, and each state's clip animates the
// object and its descendants. Only an animator on an active object runs: it advances in its
// own Update, so an inactive one is untouched.
//
// Activation: every time the object becomes active (and when a controller is set) the animator
// restarts: parameters return to their defaults and the default state starts from time 0.
// Values set while the object is inactive are therefore gone once it is active again.
//
// Each frame, with dt = deltaTime * speed:
//  - during a cross-fade both states advance; the blend weight moves by dt / duration and the
//    fade ends, in the target state, when it reaches 1. No other transition starts meanwhile;
//  - otherwise the state advances, then the any-state transitions and then the state's own are
//    tried in file order; the first whose conditions (and exit time) hold fires, consuming the
//    triggers it tests, and the target state starts at time 0.
// Then every channel is written: the blend of both states' values during a fade (sprites switch
// at half way), otherwise the state's. A channel the state's clip does not animate returns to
// its rest value: its value when the animator first bound its controller.
//
// Bad input: an unknown parameter name, a parameter of another type, or calls on an animator
// without a controller are logged once per name and change nothing.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& type);

    // Restarts at the default state with the new controller (null: the animator does nothing).
    void SetController(AnimatorControllerAsset controller);
    const AnimatorController* controller() const { return controller_.controller.get(); }

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;  // 0 when there is no such int parameter
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // The state playing (the source state during a cross-fade); empty without a controller.
    const std::string& currentStateName() const;
    const std::string& nextStateName() const;  // the cross-fade's target; empty when none
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    bool inTransition() const { return next_.state >= 0; }
    float normalizedTime() const;  // of the current state: its time over its clip's length

    float speed = 1.0f;  // scales every state's time

    void OnEnable() override;
    void Update() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds of the state's own clock
    };

    void Restart();
    // The parameter's index when it exists with this type; logged once per name otherwise.
    int Parameter(std::string_view name, ParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& transition, const Playing& from) const;
    void TryTransitions();
    void Begin(const AnimatorTransition& transition);
    void Sample(const Playing& playing, ChannelValues& out) const;
    void Apply();
    float StateTimeScale(int state) const;
    float NormalizedTime(const Playing& playing) const;
    void ReportOnce(const std::string& key, const std::string& message) const;

    AnimatorControllerAsset controller_;
    std::vector<float> numbers_;  // int and float parameters
    std::vector<bool> flags_;     // bool and trigger parameters
    Playing current_;
    Playing next_;
    float fadeDuration_ = 0.0f;
    float blend_ = 0.0f;

    AnimationBindings bindings_;
    std::shared_ptr<const AnimatorController> boundTo_;  // the controller the bindings were made for
    ChannelValues rest_, from_, to_;
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace orv
