#pragma once
// A whole string read as a float, in the "C" notation whatever the locale ("0.5", "1e-3").
// std::from_chars does this where the standard library has its float overloads; libc++ 13
// (the browser toolchain's) lacks them, and there it is strtof on a copy.

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

inline std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
    if (text.empty() || text.front() == ' ' || text.front() == '+' || (text.front() >= '\t' && text.front() <= '\r'))
        return std::nullopt;  // from_chars takes no leading space or plus sign
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || copy.find_first_of("xX") != std::string::npos) return std::nullopt;
#endif
    return value;
}

}  // namespace orv
