/*
 * Plays a controller's states on an object. Restart loads the parameter defaults, enters the
 * default state and binds the channels; after that each Update moves the clocks, then either
 * advances a running fade or looks for a transition to begin, and ends in Apply. Apply samples the
 * playing state, mixes in the fade's target if there is one, and hands the result to the bindings.
 * Parameters, states and channels are all addressed by index into the controller's lists, so the
 * stored values mean something only together with the controller that Restart set them up for.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {
namespace {

// The name getters return references, so "no state" needs a string that outlives the call.
const std::string kNoName;

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Int: return "an int";
        case ParameterType::Float: return "a float";
        case ParameterType::Bool: return "a bool";
        case ParameterType::Trigger: return "a trigger";
    }
    return "?";
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::OnEnable() { Restart(); }

void Animator::SetController(AnimatorControllerAsset controller) {
    controller_ = std::move(controller);
    Restart();
}

// Playback and parameters are cleared before the null test, so without a controller the state
// index is -1 and Update and Apply do nothing.
void Animator::Restart() {
    const AnimatorController* controller = controller_.controller.get();
    current_ = {};
    next_ = {};
    blend_ = 0.0f;
    numbers_.clear();
    flags_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) {
        // Both arrays get an entry for every parameter whatever its type, so one index serves
        // either array. Triggers start unset.
        numbers_.push_back(p.defaultNumber);
        flags_.push_back(p.type == ParameterType::Bool && p.defaultFlag);
    }
    current_.state = controller->defaultState;
    // An inactive object is neither bound nor written to; OnEnable runs Restart again when it
    // becomes active.
    if (!sceneObject().activeInHierarchy()) return;
    // Binding again on each activation would capture values the animation itself had written as
    // the rest values. Holding the controller in `boundTo_` also keeps its address from being
    // reused by another, which would make this comparison pass wrongly.
    if (boundTo_ != controller_.controller) {
        bindings_.Bind(sceneObject(), controller->channels, "Animator on '" + sceneObject().name() + "'");
        bindings_.CaptureRest(rest_);
        boundTo_ = controller_.controller;
    }
    // Shows the default state's first pose at once instead of waiting for the next Update.
    Apply();
}

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    // insert().second is true only the first time a key is seen. Restart does not clear the set,
    // so a message is not repeated after reactivation.
    if (reported_.insert(key).second) Log::Error("Animator on '", sceneObject().name(), "': ", message);
}

// Gate for all the parameter accessors: a result >= 0 is a valid index of the right type, and -1
// tells them to ignore the call or return a zero value.
int Animator::Parameter(std::string_view name, ParameterType type) const {
    const AnimatorController* controller = controller_.controller.get();
    if (!controller) {
        // The empty key makes all parameter names share a single line while there is no
        // controller.
        ReportOnce({}, "no controller" + (controller_.path.empty() ? std::string() : " ('" + controller_.path + "' did not load)") +
                           "; parameters are ignored");
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        ReportOnce(std::string(name), "no parameter '" + std::string(name) + "' in " + controller->source);
        return -1;
    }
    const ParameterType actual = controller->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        ReportOnce(std::string(name), "parameter '" + std::string(name) + "' is " + TypeName(actual) + ", not " + TypeName(type));
        return -1;
    }
    return index;
}

// Ints are kept as floats so that conditions compare one kind of number; whole values up to
// 16,777,216 in magnitude come back exactly.
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, ParameterType::Int); i >= 0) numbers_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int);
    return i < 0 ? 0 : static_cast<int>(numbers_[static_cast<std::size_t>(i)]);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, ParameterType::Float); i >= 0) numbers_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float);
    return i < 0 ? 0.0f : numbers_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, ParameterType::Bool); i >= 0) flags_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && flags_[static_cast<std::size_t>(i)];
}

// The trigger stays set until a transition that tests it begins, ResetTrigger clears it or the
// animator restarts. It can therefore be set during a fade and fire afterwards.
void Animator::SetTrigger(const std::string& name) {
    if (const int i = Parameter(name, ParameterType::Trigger); i >= 0) flags_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (const int i = Parameter(name, ParameterType::Trigger); i >= 0) flags_[static_cast<std::size_t>(i)] = false;
}

const std::string& Animator::currentStateName() const {
    const AnimatorController* controller = controller_.controller.get();
    return controller && current_.state >= 0 ? controller->states[static_cast<std::size_t>(current_.state)].name : kNoName;
}

const std::string& Animator::nextStateName() const {
    const AnimatorController* controller = controller_.controller.get();
    return controller && next_.state >= 0 ? controller->states[static_cast<std::size_t>(next_.state)].name : kNoName;
}

float Animator::normalizedTime() const { return NormalizedTime(current_); }

float Animator::NormalizedTime(const Playing& playing) const {
    const AnimatorController* controller = controller_.controller.get();
    if (!controller || playing.state < 0) return 0.0f;
    const auto& clip = controller->states[static_cast<std::size_t>(playing.state)].clip;
    // The time is not wrapped, so loops add up: 2.5 s into a 1 s clip gives 2.5. A state without a
    // clip, or with one of zero length, counts as finished, and exit times up to 1 hold
    // immediately.
    return clip && clip->length > 0.0f ? playing.time / clip->length : 1.0f;
}

float Animator::StateTimeScale(int state) const {
    return controller_.controller->states[static_cast<std::size_t>(state)].speed;
}

void Animator::Update() {
    if (!controller_.controller || current_.state < 0) return;
    const float dt = world().time().deltaTime * speed;
    current_.time += dt * StateTimeScale(current_.state);
    if (inTransition()) {
        next_.time += dt * StateTimeScale(next_.state);
        // The blend follows the animator's speed but not the states' own speeds. With a duration
        // of 0.25 and dt of 0.1 it goes 0.4, 0.8, 1.2, so the fade ends on the third update.
        blend_ = fadeDuration_ > 0.0f ? blend_ + dt / fadeDuration_ : 1.0f;
        if (blend_ >= 1.0f) {
            // The target keeps the clock it ran up during the fade, so its clip does not jump
            // back. Clearing `next_` is what makes inTransition() false; transitions are tried
            // again from the next update.
            current_ = next_;
            next_ = {};
            blend_ = 0.0f;
        }
    } else {
        TryTransitions();
    }
    Apply();
}

bool Animator::ConditionsHold(const AnimatorTransition& transition, const Playing& from) const {
    // Tested against the unwrapped time: an exit time of 0.75 on a 2 s clip holds from 1.5 s
    // onward, in later loops too.
    if (transition.hasExitTime && NormalizedTime(from) < transition.exitTime) return false;
    for (const TransitionCondition& c : transition.conditions) {
        const auto i = static_cast<std::size_t>(c.parameter);
        const float value = numbers_[i];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::Equals: holds = value == c.threshold; break;
            case ConditionMode::NotEqual: holds = value != c.threshold; break;
            case ConditionMode::Greater: holds = value > c.threshold; break;
            case ConditionMode::Less: holds = value < c.threshold; break;
            // Triggers are tested here as well, since ReadCondition gives them mode True. Reading
            // does not consume them; Begin does that once the whole transition has been accepted.
            case ConditionMode::True: holds = flags_[i]; break;
            case ConditionMode::False: holds = !flags_[i]; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TryTransitions() {
    const AnimatorController& controller = *controller_.controller;
    // Two passes over the list, so an any-state transition beats the state's own even when it
    // stands later in the file.
    for (const bool anyState : {true, false})
        for (const AnimatorTransition& t : controller.transitions) {
            // An any-state transition into the current state is left out; otherwise it would
            // restart that state for as long as its conditions held. A state's own transition back
            // to itself is allowed.
            const bool fromHere = anyState ? t.from == AnimatorTransition::kAnyState && t.to != current_.state
                                           : t.from == current_.state;
            if (fromHere && ConditionsHold(t, current_)) return Begin(t);
        }
}

void Animator::Begin(const AnimatorTransition& transition) {
    const AnimatorController& controller = *controller_.controller;
    // Clears only the triggers this transition tests; others stay set for later transitions.
    for (const TransitionCondition& c : transition.conditions)
        if (controller.parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
            flags_[static_cast<std::size_t>(c.parameter)] = false;
    const Playing target{transition.to, 0.0f};
    // Without a duration the switch is immediate and `next_` stays empty, so no fade begins.
    if (transition.duration <= 0.0f) {
        current_ = target;
        return;
    }
    next_ = target;
    fadeDuration_ = transition.duration;
    blend_ = 0.0f;
}

void Animator::Sample(const Playing& playing, ChannelValues& out) const {
    // Starting from the rest values covers the channels this clip lacks and also gives `out` its
    // full size, which the channel indexes below rely on.
    out = rest_;
    const AnimatorState& state = controller_.controller->states[static_cast<std::size_t>(playing.state)];
    if (!state.clip) return;
    const float time = WrapTime(playing.time, state.clip->length, state.loop ? WrapMode::Loop : WrapMode::ClampForever);
    for (std::size_t i = 0; i < state.clip->curves.size(); ++i) {
        const AnimationCurve& curve = state.clip->curves[i];
        const auto channel = static_cast<std::size_t>(state.curveChannels[i]);
        // Stores a pointer into the clip, which the controller keeps alive, so no string is copied
        // per frame.
        if (curve.property == AnimatedProperty::Sprite) out.sprites[channel] = &curve.SampleSprite(time);
        else out.vectors[channel] = curve.SampleVector(time);
    }
}

void Animator::Apply() {
    if (!controller_.controller || current_.state < 0 || bindings_.size() == 0) return;
    Sample(current_, from_);
    if (inTransition()) {
        Sample(next_, to_);
        // A negative speed can take the blend below 0.
        const float w = std::clamp(blend_, 0.0f, 1.0f);
        // Mixes in place, so `from_` holds the final values. Rotation is mixed per Euler
        // component: 0 to 270 degrees stands at 135 when w is 0.5.
        for (std::size_t i = 0; i < from_.vectors.size(); ++i) from_.vectors[i] += (to_.vectors[i] - from_.vectors[i]) * w;
        if (w >= 0.5f) from_.sprites = to_.sprites;
    }
    bindings_.WriteAll(from_);
}

}  // namespace orv
