// Animator controller files: any bytes fail to read with a message, or give a controller that
// an Animator runs for a few frames while every parameter changes. The animated object has
// sprite renderers on itself and on a child "Art" (the name the shipped controller uses), so
// alpha and sprite channels bind. Clip files named by states are not read here: the clip
// target covers clips.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    const ClipFileLoader noClipFiles = [](const std::string& path, std::string& error) {
        error = path + ": clip files are not read by this fuzzer";
        return std::shared_ptr<const AnimationClip>{};
    };
    std::string error;
    const auto controller = ReadAnimatorController(json, "Animators/Fuzz.json", noClipFiles, error);
    if (!controller) {
        if (error.empty()) __builtin_trap();  // a refused controller always says why
        return 0;
    }

    World world;
    SceneObject& root = world.CreateObject("Animated");
    root.AddComponent<SpriteRenderer>();
    world.CreateObject("Art", &root.transform()).AddComponent<SpriteRenderer>();
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController({"Animators/Fuzz.json", controller});
    for (int frame = 0; frame < 12; ++frame) {
        for (const AnimatorParameter& parameter : controller->parameters) {
            switch (parameter.type) {
                case ParameterType::Int: animator.SetInteger(parameter.name, frame % 4 - 1); break;
                case ParameterType::Float: animator.SetFloat(parameter.name, static_cast<float>(frame) * 0.5f - 2); break;
                case ParameterType::Bool: animator.SetBool(parameter.name, frame % 2 == 0); break;
                case ParameterType::Trigger:
                    if (frame % 3 == 0) animator.SetTrigger(parameter.name);
                    break;
            }
        }
        world.Step(0.1f);
        animator.normalizedTime();
    }
    Log::Clear();
    return 0;
}
