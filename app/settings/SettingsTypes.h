#pragma once
// Registers the component types of the parents' settings: the gate, the settings page, the rest reminder.

namespace orv {

class TypeRegistry;

void RegisterSettingsTypes(TypeRegistry& registry);

}  // namespace orv
