#pragma once
// A country number names one of the 21 countries everywhere (hotspots, popups, clip lists,
// catalogue tables); arrays are indexed by number - 1.

#include <string_view>

#include "engine/diag/Log.h"

namespace orv {

inline constexpr int kCountryCount = 21;

// True for 1..21. Any other value comes from scene data, a message or a binding, so it is
// logged (naming `where`) and the caller changes nothing.
inline bool IsCountryNumber(int number, std::string_view where) {
    if (number >= 1 && number <= kCountryCount) return true;
    Log::Error(where, ": country number ", number, " is outside 1..", kCountryCount);
    return false;
}

}  // namespace orv
