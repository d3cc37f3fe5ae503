/*
 * Turns the JSON of a clip into an AnimationClip and samples its curves at a time.
 * ReadAnimationClip checks the top-level keys, then passes the curves one by one to ReadCurve,
 * which stores the keys through ReadKeyValue; the first failure fills `error` and discards the
 * partly built clip. A curve that gets through has at least one key, times that never descend and
 * one value per time, in `vectors` or in `sprites` by its property. SampleVector and SampleSprite
 * index on the strength of that and check nothing themselves.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace orv {
namespace {

// Index of the last key at or before `time` (0 before the first).
std::size_t KeyAtOrBefore(const std::vector<float>& times, float time) {
    // upper_bound finds the first key strictly later than `time`, so among keys sharing a time the
    // last one wins: with times {0, 1, 1, 2} and time 1 it points at index 3 and the result is 2.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

std::optional<AnimatedProperty> PropertyNamed(const std::string& name) {
    if (name == "position") return AnimatedProperty::Position;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "scale") return AnimatedProperty::Scale;
    if (name == "alpha") return AnimatedProperty::Alpha;
    if (name == "sprite") return AnimatedProperty::Sprite;
    return std::nullopt;
}

// The type test must come first: get<double>() throws on a value that is not a number.
bool IsFinite(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// Appends to exactly one of the curve's two value arrays, or to neither on failure.
// `curve.property` must be set before the call, since it decides what form the value must have.
bool ReadKeyValue(const nlohmann::json& value, AnimationCurve& curve) {
    switch (curve.property) {
        case AnimatedProperty::Sprite:
            if (!value.is_string()) return false;
            curve.sprites.push_back(value.get<std::string>());
            return true;
        case AnimatedProperty::Alpha:
            if (!IsFinite(value)) return false;
            curve.vectors.emplace_back(value.get<float>(), 0.0f, 0.0f);
            return true;
        default:
            if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), IsFinite))
                return false;
            curve.vectors.emplace_back(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
            return true;
    }
}

// `keysLeft`: how many keys the clip may still take.
bool ReadCurve(const nlohmann::json& json, const std::string& where, AnimationCurve& curve, std::size_t& keysLeft,
               std::string& error) {
    // Always returns false, so a check can report and leave in one statement. `at` is the position
    // below the curve, such as "/keys/3/time".
    auto fail = [&](const std::string& at, const std::string& reason) {
        error = where + at + ": " + reason;
        return false;
    };
    if (!json.is_object()) return fail("", "expected an object");
    for (const auto& [key, _] : json.items())
        if (key != "path" && key != "property" && key != "keys") return fail("/" + key, "unknown key");
    if (json.contains("path")) {
        if (!json["path"].is_string()) return fail("/path", "expected a string");
        curve.path = json["path"].get<std::string>();
    }
    // An absent, non-string or unknown property all end as nullopt and share one error. contains()
    // guards the lookup, because operator[] on a const object requires the key to exist.
    const auto property = json.contains("property") && json["property"].is_string()
                              ? PropertyNamed(json["property"].get<std::string>())
                              : std::nullopt;
    if (!property) return fail("/property", "expected position, rotation, scale, alpha or sprite");
    curve.property = *property;
    if (!json.contains("keys") || !json["keys"].is_array() || json["keys"].empty())
        return fail("/keys", "expected a non-empty array of keys");
    const auto& keys = json["keys"];
    // The budget is shared by the clip's curves: after one with 9,990 keys, a second may have 10
    // but not 11. Comparing before subtracting keeps the unsigned count from wrapping.
    if (keys.size() > keysLeft)
        return fail("/keys", "more than the " + std::to_string(kMaxClipKeys) + " keys a clip may hold");
    keysLeft -= keys.size();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = "/keys/" + std::to_string(i);
        const auto& key = keys[i];
        if (!key.is_object() || !key.contains("time") || !IsFinite(key["time"]) || !key.contains("value"))
            return fail(at, "expected {\"time\": seconds, \"value\": ...}");
        const float time = key["time"].get<float>();
        // Equal times are accepted, which lets a vector curve jump at one instant.
        if (!curve.times.empty() && time < curve.times.back()) return fail(at + "/time", "key times must ascend");
        if (!ReadKeyValue(key["value"], curve))
            return fail(at + "/value", curve.property == AnimatedProperty::Sprite  ? "expected a content path"
                                       : curve.property == AnimatedProperty::Alpha ? "expected a finite number"
                                                                                   : "expected [x, y, z]");
        // Added only once the value is accepted, so times and values stay the same length.
        curve.times.push_back(time);
    }
    return true;
}

}  // namespace

Vec3 AnimationCurve::SampleVector(float time) const {
    const std::size_t i = KeyAtOrBefore(times, time);
    // Covers a time before the first key, an exact hit and anything past the last key; beyond this
    // line key i + 1 exists and is later than `time`.
    if (time <= times[i] || i + 1 == times.size()) return vectors[i];
    const float span = times[i + 1] - times[i];
    // With keys at 0 and 0.5 holding 0 and 1, time 0.2 gives t = 0.4 and so the value 0.4.
    const float t = span > 0.0f ? (time - times[i]) / span : 1.0f;
    return vectors[i] + (vectors[i + 1] - vectors[i]) * t;
}

// The reference points into this curve, so it is valid only while the curve lives and its sprites
// are unchanged.
const std::string& AnimationCurve::SampleSprite(float time) const { return sprites[KeyAtOrBefore(times, time)]; }

std::shared_ptr<const AnimationClip> ReadAnimationClip(const nlohmann::json& json, std::string name,
                                                       std::string& error) {
    // The comma expression sets `error` and then returns nullptr. The text starts with ":" because
    // the position is empty here; a caller can put its own position in front.
    if (!json.is_object()) return error = ": expected a clip object", nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string()) return error = "/name: expected a string", nullptr;
            clip->name = value.get<std::string>();
        } else if (key == "length") {
            // Only checked here; the value is stored after the curves are read, since that loop
            // raises `length` to the latest key.
            if (!IsFinite(value) || value.get<double>() < 0) return error = "/length: expected seconds >= 0", nullptr;
        } else if (key == "wrapMode") {
            clip->wrapMode = value.is_string() ? WrapModeNamed(value.get<std::string>()) : std::nullopt;
            if (!clip->wrapMode) return error = "/wrapMode: expected Once, Loop, PingPong or ClampForever", nullptr;
        } else if (key != "curves") {
            return error = "/" + key + ": unknown key", nullptr;
        }
    }
    if (!json.contains("curves") || !json["curves"].is_array()) return error = "/curves: expected an array", nullptr;
    if (json["curves"].size() > kMaxClipCurves)
        return error = "/curves: more than the " + std::to_string(kMaxClipCurves) + " curves a clip may hold", nullptr;
    std::size_t keysLeft = kMaxClipKeys;
    for (std::size_t i = 0; i < json["curves"].size(); ++i) {
        AnimationCurve curve;
        if (!ReadCurve(json["curves"][i], "/curves/" + std::to_string(i), curve, keysLeft, error)) return nullptr;
        // Must precede the move, which takes the times away. back() is valid because ReadCurve
        // refuses an empty key array.
        clip->length = std::max(clip->length, curve.times.back());
        clip->curves.push_back(std::move(curve));
    }
    // An explicit length replaces the one derived from the keys, even when shorter: keys up to 2 s
    // with "length": 1 give a clip of 1 s.
    if (json.contains("length")) clip->length = json["length"].get<float>();
    return clip;
}

}  // namespace orv
