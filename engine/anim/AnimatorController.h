#pragma once
// The state machine an Animator runs, read from a controller file in the content folder:
//
//   { "parameters": [ {"name": "Action", "type": "int", "default": 0},
//                     {"name": "Open", "type": "bool"}, {"name": "Speed", "type": "float"},
//                     {"name": "Poke", "type": "trigger"} ],
//     "clips": { "Pulse": { ...clip, see AnimationClip.h... } },
//     "states": [ {"name": "Rest"},
//                 {"name": "Play", "clip": "Pulse", "speed": 1, "loop": true},
//                 {"name": "Spin", "clip": "Animations/Spin.json"} ],
//     "defaultState": "Rest",
//     "transitions": [
//       {"from": "Rest", "to": "Play", "conditions": [{"parameter": "Action", "mode": "Equals", "value": 1}]},
//       {"from": "*", "to": "Rest", "duration": 0.25,
//        "conditions": [{"parameter": "Action", "mode": "Equals", "value": -1}]},
//       {"from": "Spin", "to": "Rest", "hasExitTime": true, "exitTime": 1} ] }
//
// A state's "clip" names an entry of "clips" or, when it ends in ".json", a clip file by content
// path; a state without a clip holds the objects at their rest values. "speed" scales the
// state's time (default 1); "loop" (default false) repeats the clip, otherwise its last values
// hold. "defaultState" defaults to the first state.
// Transitions: "from" is a state name or "*" (any state; such a transition never restarts the
// state it leads to). Condition modes: "Equals", "NotEqual", "Greater", "Less" (int and float
// parameters, with a numeric "value"); "True", "False" (bool parameters); a trigger condition
// needs no mode and holds while the trigger is set. "hasExitTime" (default false) also requires
// the source state's normalized time (time / clip length, counting loops) to have reached
// "exitTime" (default 1). "duration" (seconds, default 0) is the cross-fade length. A transition
// with neither conditions nor exit time is an error.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace orv {

enum class ParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Int;
    float defaultNumber = 0.0f;  // int and float parameters
    bool defaultFlag = false;    // bool parameters
};

enum class ConditionMode { Equals, NotEqual, Greater, Less, True, False };

struct TransitionCondition {
    int parameter = 0;  // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::True;
    float threshold = 0.0f;
};

// One (descendant path, property) pair that some clip of a controller or player animates.
struct AnimationChannel {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    friend bool operator==(const AnimationChannel&, const AnimationChannel&) = default;
};

// Appends to `channels` those of `clip` it lacks; returns, per curve of the clip, its channel.
std::vector<int> MapCurvesToChannels(const AnimationClip& clip, std::vector<AnimationChannel>& channels);

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: rest values
    float speed = 1.0f;
    bool loop = false;
    std::vector<int> curveChannels;  // per curve of the clip, its index in AnimatorController::channels
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
    float duration = 0.0f;  // seconds
};

struct AnimatorController {
    std::string source;  // content path
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order, which is the order they are tried in
    std::vector<AnimationChannel> channels;       // everything any state's clip animates
    int defaultState = 0;

    int FindParameter(std::string_view name) const;  // -1 when there is none
    int FindState(std::string_view name) const;
};

// Loads a clip file named by a state; null with `error` set when it cannot.
using ClipFileLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& path, std::string& error)>;

// What one controller may hold (the content's largest: 1 parameter, 2 states, 2 transitions);
// more fails the controller.
inline constexpr std::size_t kMaxAnimatorParameters = 64;
inline constexpr std::size_t kMaxAnimatorClips = 256;  // named in its "clips"
inline constexpr std::size_t kMaxAnimatorStates = 256;
inline constexpr std::size_t kMaxAnimatorTransitions = 1024;
inline constexpr std::size_t kMaxTransitionConditions = 16;

// Reads a controller; on malformed input returns nullptr and sets `error` to "position: reason".
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& json, std::string source,
                                                                 const ClipFileLoader& loadClipFile,
                                                                 std::string& error);

}  // namespace orv
