// Animation clip files: any bytes fail to read with a message, or give a clip whose curves
// sample at times before, inside and after their keys.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    std::string error;
    const auto clip = ReadAnimationClip(json, "Fuzz", error);
    if (!clip) {
        if (error.empty()) __builtin_trap();  // a refused clip always says why
        return 0;
    }
    if (!(clip->length >= 0)) __builtin_trap();
    for (const AnimationCurve& curve : clip->curves) {
        for (const float time : {-1.0f, 0.0f, clip->length * 0.5f, clip->length, clip->length + 1}) {
            if (curve.property == AnimatedProperty::Sprite) curve.SampleSprite(time);
            else curve.SampleVector(time);
        }
    }
    return 0;
}
