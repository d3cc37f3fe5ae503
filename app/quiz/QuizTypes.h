#pragma once
// Registers the component types of the flag quiz; the program calls it once at start.

namespace orv {

class TypeRegistry;

void RegisterQuizTypes(TypeRegistry& registry);

}  // namespace orv
