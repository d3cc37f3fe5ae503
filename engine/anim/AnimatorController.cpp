/*
 * Builds an AnimatorController from JSON and turns the names in it into list indexes.
 * ReadAnimatorController runs the steps in a fixed order: parameters, then clips and states, then
 * transitions, because transitions look up both states and parameters. The steps share a Reader
 * that records the first error with its position, and false travels up until the half-built
 * controller is dropped. While states are read, MapCurvesToChannels merges the curves of their
 * clips into one channel list, so that different states write the same target through the same
 * index.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

namespace orv {
namespace {

using Json = nlohmann::json;

// Collects the first error and the position it was found at.
struct Reader {
    // Refers to the caller's string, which has to be empty at the start for the first error to be
    // recorded.
    std::string& error;
    // Returns false so that checks can be chained with || and left at the first failure. A later
    // call does not overwrite the recorded error.
    bool Fail(const std::string& where, const std::string& reason) {
        if (error.empty()) error = where + ": " + reason;
        return false;
    }
    // Also establishes that `json` is an object, so it runs before the other checks on the same
    // value. A misspelt optional key is reported instead of silently leaving its default.
    bool OnlyKeys(const Json& json, const std::string& where, std::initializer_list<std::string_view> allowed) {
        if (!json.is_object()) return Fail(where, "expected an object");
        for (const auto& [key, _] : json.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) return Fail(where + "/" + key, "unknown key");
        return true;
    }
    // An absent key succeeds and leaves `out` alone, so the caller's initial value is the default.
    // A number that is required needs its own contains() test.
    bool Number(const Json& json, const std::string& key, const std::string& where, float& out) {
        if (!json.contains(key)) return true;
        const Json& value = json[key];
        if (!value.is_number() || !std::isfinite(value.get<double>())) return Fail(where + "/" + key, "expected a number");
        out = value.get<float>();
        return true;
    }
    // Optional like Number, and strict: 0 and 1 are refused.
    bool Flag(const Json& json, const std::string& key, const std::string& where, bool& out) {
        if (!json.contains(key)) return true;
        if (!json[key].is_boolean()) return Fail(where + "/" + key, "expected true or false");
        out = json[key].get<bool>();
        return true;
    }
    // Fails when the array `json[key]` has more than `limit` elements.
    bool AtMost(const Json& json, const std::string& key, std::size_t limit, const std::string& what) {
        // Exactly `limit` elements pass. Callers check first that the value is an array or object,
        // since size() of a plain number or string is 1. The position assumes a key at the top of
        // the controller.
        if (!json.contains(key) || json[key].size() <= limit) return true;
        return Fail("/" + key, "more than the " + std::to_string(limit) + " " + what + " a controller may hold");
    }
    // Unlike Number and Flag, this one treats an absent key as an error. An empty string is
    // refused too.
    bool Name(const Json& json, const std::string& key, const std::string& where, std::string& out) {
        if (!json.contains(key) || !json[key].is_string() || json[key].get<std::string>().empty())
            return Fail(where + "/" + key, "expected a non-empty string");
        out = json[key].get<std::string>();
        return true;
    }
};

std::optional<ParameterType> ParameterTypeNamed(const std::string& name) {
    if (name == "int") return ParameterType::Int;
    if (name == "float") return ParameterType::Float;
    if (name == "bool") return ParameterType::Bool;
    if (name == "trigger") return ParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> ConditionModeNamed(const std::string& name) {
    if (name == "Equals") return ConditionMode::Equals;
    if (name == "NotEqual") return ConditionMode::NotEqual;
    if (name == "Greater") return ConditionMode::Greater;
    if (name == "Less") return ConditionMode::Less;
    if (name == "True") return ConditionMode::True;
    if (name == "False") return ConditionMode::False;
    return std::nullopt;
}

// The size test excludes a bare ".json", which has no file name before the suffix.
bool EndsWithJson(const std::string& text) { return text.size() > 5 && text.ends_with(".json"); }

bool ReadParameters(const Json& json, AnimatorController& out, Reader& r) {
    if (!json.contains("parameters")) return true;
    if (!json["parameters"].is_array()) return r.Fail("/parameters", "expected an array");
    if (!r.AtMost(json, "parameters", kMaxAnimatorParameters, "parameters")) return false;
    for (std::size_t i = 0; i < json["parameters"].size(); ++i) {
        const Json& p = json["parameters"][i];
        const std::string at = "/parameters/" + std::to_string(i);
        AnimatorParameter parameter;
        if (!r.OnlyKeys(p, at, {"name", "type", "default"}) || !r.Name(p, "name", at, parameter.name)) return false;
        // A missing or non-string type gives nullopt, just as an unknown word does, so one error
        // covers all three.
        const auto type = p.contains("type") && p["type"].is_string() ? ParameterTypeNamed(p["type"]) : std::nullopt;
        if (!type) return r.Fail(at + "/type", "expected int, float, bool or trigger");
        parameter.type = *type;
        // Looks only at the parameters accepted so far, so the error points at the second of two
        // equal names.
        if (out.FindParameter(parameter.name) >= 0) return r.Fail(at + "/name", "duplicate parameter '" + parameter.name + "'");
        if (parameter.type == ParameterType::Bool) {
            if (!r.Flag(p, "default", at, parameter.defaultFlag)) return false;
        } else if (parameter.type == ParameterType::Trigger) {
            if (p.contains("default")) return r.Fail(at + "/default", "a trigger has no default");
        } else {
            if (!r.Number(p, "default", at, parameter.defaultNumber)) return false;
            // Number has already let any finite number through; this narrows it for ints. It goes
            // by how the JSON was written, so 2 passes while 1.5 and 2.0 both fail.
            if (parameter.type == ParameterType::Int && p.contains("default") && !p["default"].is_number_integer())
                return r.Fail(at + "/default", "expected an integer");
        }
        out.parameters.push_back(std::move(parameter));
    }
    return true;
}

// Fills `out.states` and `out.channels`. Inline clips are held in a local map, so one that no
// state uses is released on return.
bool ReadStates(const Json& json, AnimatorController& out, const ClipFileLoader& loadClipFile, Reader& r) {
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    if (json.contains("clips")) {
        if (!json["clips"].is_object()) return r.Fail("/clips", "expected an object of named clips");
        if (!r.AtMost(json, "clips", kMaxAnimatorClips, "clips")) return false;
        for (const auto& [name, value] : json["clips"].items()) {
            std::string clipError;  // "position: reason" within the clip
            auto clip = ReadAnimationClip(value, name, clipError);
            // Set directly rather than through Fail, because `clipError` already contains its
            // position and colon: for a clip "Idle" the result reads "/clips/Idle/length: expected
            // seconds >= 0".
            if (!clip) return r.error = "/clips/" + name + clipError, false;
            // Filed under its key in "clips", which is the name states refer to, even if the
            // clip's own "name" differs.
            clips[name] = std::move(clip);
        }
    }
    if (!json.contains("states") || !json["states"].is_array() || json["states"].empty())
        return r.Fail("/states", "expected a non-empty array");
    if (!r.AtMost(json, "states", kMaxAnimatorStates, "states")) return false;
    for (std::size_t i = 0; i < json["states"].size(); ++i) {
        const Json& s = json["states"][i];
        const std::string at = "/states/" + std::to_string(i);
        AnimatorState state;
        if (!r.OnlyKeys(s, at, {"name", "clip", "speed", "loop"}) || !r.Name(s, "name", at, state.name) ||
            !r.Number(s, "speed", at, state.speed) || !r.Flag(s, "loop", at, state.loop))
            return false;
        // A state with this name could not be told apart from the any-state source in a
        // transition's "from".
        if (state.name == "*") return r.Fail(at + "/name", "'*' means any state");
        if (out.FindState(state.name) >= 0) return r.Fail(at + "/name", "duplicate state '" + state.name + "'");
        // The clip is optional. Without one the state has no curves, and the animator shows the
        // rest values while it plays.
        if (s.contains("clip")) {
            std::string clipName;
            if (!r.Name(s, "clip", at, clipName)) return false;
            // The suffix alone decides where the clip comes from: "Walk.json" goes to the loader
            // even if "clips" has an entry of that name.
            if (EndsWithJson(clipName)) {
                std::string error;
                state.clip = loadClipFile(clipName, error);
                if (!state.clip) return r.Fail(at + "/clip", error);
            } else if (const auto it = clips.find(clipName); it != clips.end()) {
                // States naming the same clip share one object.
                state.clip = it->second;
            } else {
                return r.Fail(at + "/clip", "no clip named '" + clipName + "'");
            }
            // `out.channels` grows over all the states, so it ends up holding each path and
            // property pair used by the controller once.
            state.curveChannels = MapCurvesToChannels(*state.clip, out.channels);
        }
        out.states.push_back(std::move(state));
    }
    if (json.contains("defaultState")) {
        std::string name;
        if (!r.Name(json, "defaultState", "", name)) return false;
        // Resolved after the loop so that it may name any state, wherever it stands in the list.
        out.defaultState = out.FindState(name);
        if (out.defaultState < 0) return r.Fail("/defaultState", "no state named '" + name + "'");
    }
    return true;
}

// Needs the parameters to be read already, since the parameter's type decides which modes are
// allowed and whether a value is expected.
bool ReadCondition(const Json& c, const std::string& at, const AnimatorController& controller,
                   TransitionCondition& out, Reader& r) {
    std::string name;
    if (!r.OnlyKeys(c, at, {"parameter", "mode", "value"}) || !r.Name(c, "parameter", at, name)) return false;
    out.parameter = controller.FindParameter(name);
    if (out.parameter < 0) return r.Fail(at + "/parameter", "no parameter named '" + name + "'");
    const ParameterType type = controller.parameters[static_cast<std::size_t>(out.parameter)].type;
    if (type == ParameterType::Trigger) {
        if (c.contains("mode") || c.contains("value")) return r.Fail(at, "a trigger condition takes no mode or value");
        // A trigger condition is stored as a plain True test, so the animator evaluates it like a
        // bool and needs no separate mode.
        out.mode = ConditionMode::True;
        return true;
    }
    const auto mode = c.contains("mode") && c["mode"].is_string() ? ConditionModeNamed(c["mode"]) : std::nullopt;
    if (!mode) return r.Fail(at + "/mode", "expected Equals, NotEqual, Greater, Less, True or False");
    out.mode = *mode;
    const bool flagMode = out.mode == ConditionMode::True || out.mode == ConditionMode::False;
    // Both sides must agree: Greater on a bool gives false != true and fails, and True on an int
    // gives true != false and fails.
    if (flagMode != (type == ParameterType::Bool))
        return r.Fail(at + "/mode", flagMode ? "True and False test bool parameters"
                                             : "a bool parameter is tested with True or False");
    if (flagMode) {
        if (c.contains("value")) return r.Fail(at + "/value", "True and False take no value");
        return true;
    }
    // Number would accept an absent value and leave the threshold at its default, so presence is
    // checked here.
    if (!c.contains("value")) return r.Fail(at + "/value", "expected a number");
    return r.Number(c, "value", at, out.threshold);
}

bool ReadTransitions(const Json& json, AnimatorController& out, Reader& r) {
    if (!json.contains("transitions")) return true;
    if (!json["transitions"].is_array()) return r.Fail("/transitions", "expected an array");
    if (!r.AtMost(json, "transitions", kMaxAnimatorTransitions, "transitions")) return false;
    for (std::size_t i = 0; i < json["transitions"].size(); ++i) {
        const Json& t = json["transitions"][i];
        const std::string at = "/transitions/" + std::to_string(i);
        AnimatorTransition transition;
        std::string from, to;
        if (!r.OnlyKeys(t, at, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration"}) ||
            !r.Name(t, "from", at, from) || !r.Name(t, "to", at, to) ||
            !r.Flag(t, "hasExitTime", at, transition.hasExitTime) || !r.Number(t, "exitTime", at, transition.exitTime) ||
            !r.Number(t, "duration", at, transition.duration))
            return false;
        transition.from = from == "*" ? AnimatorTransition::kAnyState : out.FindState(from);
        // The text is tested as well as the index, so that the any-state marker is not taken for a
        // failed lookup.
        if (from != "*" && transition.from < 0) return r.Fail(at + "/from", "no state named '" + from + "'");
        transition.to = out.FindState(to);
        if (transition.to < 0) return r.Fail(at + "/to", "no state named '" + to + "'");
        // Zero is allowed and means an immediate switch without a fade.
        if (transition.duration < 0.0f) return r.Fail(at + "/duration", "expected seconds >= 0");
        if (t.contains("conditions")) {
            if (!t["conditions"].is_array()) return r.Fail(at + "/conditions", "expected an array");
            if (t["conditions"].size() > kMaxTransitionConditions)
                return r.Fail(at + "/conditions", "more than the " + std::to_string(kMaxTransitionConditions) +
                                                      " conditions a transition may hold");
            for (std::size_t k = 0; k < t["conditions"].size(); ++k) {
                TransitionCondition condition;
                if (!ReadCondition(t["conditions"][k], at + "/conditions/" + std::to_string(k), out, condition, r))
                    return false;
                transition.conditions.push_back(condition);
            }
        }
        // With neither, the animator's check would pass at once and the state would be left on the
        // first update. An "exitTime" without "hasExitTime" does not count.
        if (transition.conditions.empty() && !transition.hasExitTime)
            return r.Fail(at, "a transition needs conditions or an exit time");
        out.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

// Returns one channel index per curve, in curve order, and appends the pairs not yet in
// `channels`. Existing entries keep their places, so maps made earlier stay valid. From an empty
// list, a clip with Icon rotation and root alpha gives {0, 1}; a second with root alpha and Icon
// scale then gives {1, 2}.
std::vector<int> MapCurvesToChannels(const AnimationClip& clip, std::vector<AnimationChannel>& channels) {
    std::vector<int> map;
    for (const AnimationCurve& curve : clip.curves) {
        const AnimationChannel channel{curve.path, curve.property};
        auto it = std::find(channels.begin(), channels.end(), channel);
        // insert may reallocate the vector, so the iterator it returns replaces the old one before
        // the index is computed.
        if (it == channels.end()) it = channels.insert(channels.end(), channel);
        map.push_back(static_cast<int>(it - channels.begin()));
    }
    return map;
}

// Exact, case-sensitive match by linear search; -1 when absent. ReadParameters refuses duplicates,
// so the first match in a controller it read is the only one.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Works like FindParameter. During reading it sees only the states added so far, which is how
// ReadStates finds duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& json, std::string source,
                                                                 const ClipFileLoader& loadClipFile,
                                                                 std::string& error) {
    // Text left from an earlier call would make Fail keep the old message.
    error.clear();
    Reader r{error};
    auto controller = std::make_shared<AnimatorController>();
    controller->source = std::move(source);
    // || stops at the first step that fails, so a step runs only when what it looks up has been
    // read completely.
    if (!r.OnlyKeys(json, "", {"parameters", "clips", "states", "defaultState", "transitions"}) ||
        !ReadParameters(json, *controller, r) || !ReadStates(json, *controller, loadClipFile, r) ||
        !ReadTransitions(json, *controller, r))
        return nullptr;
    return controller;
}

}  // namespace orv
