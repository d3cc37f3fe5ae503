#pragma once
// Clips and controllers named by content path. Scene and template files name them in fields
// ("controller": "Animators/Hotspot.json"); they are read when the file is parsed (on the loading
// thread), so every copy of a template shares one. A missing or malformed file is logged with
// its path and the reason, and the field holds the path with no content: the scene still loads
// and the component using it does nothing.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/event/FieldCodec.h"

namespace orv {

class Resources;

struct AnimationClipAsset {
    std::string path;
    std::shared_ptr<const AnimationClip> clip;  // null when the file could not be read
};

struct AnimatorControllerAsset {
    std::string path;
    std::shared_ptr<const AnimatorController> controller;  // null when the file could not be read
};

// A clip is named by its file's stem ("Animations/Spin.json" is "Spin") unless it names itself.
AnimationClipAsset LoadAnimationClip(Resources& resources, std::string_view path);
AnimatorControllerAsset LoadAnimatorController(Resources& resources, std::string_view path);

template <>
struct FieldCodec<AnimationClipAsset> : detail::CopiedByValue {
    static Setter<AnimationClipAsset> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<AnimatorControllerAsset> : detail::CopiedByValue {
    static Setter<AnimatorControllerAsset> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

}  // namespace orv
