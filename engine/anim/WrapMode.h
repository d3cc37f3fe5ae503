#pragma once
// What a clip does when its playing time passes its length.

#include <optional>
#include <string_view>

namespace orv {

enum class WrapMode {
    Once,          // plays to the end, holds the last values and stops
    Loop,          // starts again from the beginning
    PingPong,      // runs forwards, then backwards, and so on
    ClampForever,  // holds the last values and keeps playing
};

// "Once", "Loop", "PingPong", "ClampForever"; nullopt for anything else.
std::optional<WrapMode> WrapModeNamed(std::string_view name);

// The time within [0, length] that `time` (seconds since the clip started) shows.
// A clip of length 0 always shows its time 0.
float WrapTime(float time, float length, WrapMode mode);

}  // namespace orv
