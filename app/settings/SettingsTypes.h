#pragma once
// Registers the component types of the parents' settings: the parent gate and the settings page.

namespace orv {

class TypeRegistry;

void RegisterSettingsTypes(TypeRegistry& registry);

}  // namespace orv
