#pragma once
// The one optional argument of a named message or a UI binding.

#include <string>
#include <variant>

namespace orv {

using Value = std::variant<std::monostate, int, float, bool, std::string>;

enum class ValueKind { None, Int, Float, Bool, String };

inline ValueKind KindOf(const Value& value) { return static_cast<ValueKind>(value.index()); }
const char* KindName(ValueKind kind);
std::string ToString(const Value& value);

}  // namespace orv
