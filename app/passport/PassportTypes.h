#pragma once
// Registers the component types of the child's passport: its pages and its scene controller.

namespace orv {

class TypeRegistry;

void RegisterPassportTypes(TypeRegistry& registry);

}  // namespace orv
