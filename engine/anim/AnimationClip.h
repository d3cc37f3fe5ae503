#pragma once
// A keyframed animation of an object and its descendants: curves of local position, local
// rotation (Euler degrees), local scale and colour alpha, linear between keys, and of the sprite,
// stepped (each key holds until the next). A clip is immutable once read and shared by every
// player that uses it.
//
// JSON form (a clip file, or an entry of a controller's "clips"):
//   { "length": 1.0, "wrapMode": "Loop",
//     "curves": [
//       { "path": "Icon", "property": "rotation",
//         "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 360]} ] },
//       { "property": "alpha", "keys": [ {"time": 0, "value": 0}, {"time": 0.5, "value": 1} ] },
//       { "property": "sprite", "keys": [ {"time": 0, "value": "Sprites/A.png"} ] } ] }
// "path" names a descendant as Transform::Find does (absent or "": the animated object itself).
// Properties: "position", "rotation", "scale" (values [x, y, z]), "alpha" (a number), "sprite"
// (a content path). Key times are seconds, ascending. "length" defaults to the last key's time;
// "wrapMode" (see WrapMode.h) is read only by the legacy player; "name" overrides the name the
// clip gets from its file or its key in a controller.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/WrapMode.h"
#include "engine/math/Vec.h"

namespace orv {

enum class AnimatedProperty { Position, Rotation, Scale, Alpha, Sprite };

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<float> times;          // one per key, ascending
    std::vector<Vec3> vectors;         // keys of position, rotation and scale; alpha in x
    std::vector<std::string> sprites;  // keys of a sprite curve

    // The value at `time` seconds, holding the first and last keys outside their range.
    Vec3 SampleVector(float time) const;
    const std::string& SampleSprite(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    std::optional<WrapMode> wrapMode;
    std::vector<AnimationCurve> curves;
};

// What one clip may hold (the content's largest: 5 curves, 27 keys); more fails the clip.
inline constexpr std::size_t kMaxClipCurves = 256;
inline constexpr std::size_t kMaxClipKeys = 10'000;  // of all its curves together

// Reads a clip from its JSON form. On malformed input returns nullptr and sets `error` to
// "position: reason" (the position a JSON pointer under the clip).
std::shared_ptr<const AnimationClip> ReadAnimationClip(const nlohmann::json& json, std::string name,
                                                       std::string& error);

}  // namespace orv
