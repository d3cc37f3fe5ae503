/*
 * Turns wrap mode names into values and maps a running time onto a position within a clip.
 */
#include "engine/anim/WrapMode.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

namespace orv {

std::optional<WrapMode> WrapModeNamed(std::string_view name) {
    if (name == "Once") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    return std::nullopt;
}

float WrapTime(float time, float length, WrapMode mode) {
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: return Repeat(time, length);
        // A triangle wave: with length 2, time 3 repeats within 4 as 3, giving 2 - |3 - 2| = 1 on
        // the way back.
        case WrapMode::PingPong: return length - std::abs(Repeat(time, 2.0f * length) - length);
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace orv
