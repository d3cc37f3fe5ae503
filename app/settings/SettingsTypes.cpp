/*
 * Ties the settings components to the names they are registered under, given as literals that stay
 * the same if a class is renamed.
 */
#include "app/settings/SettingsTypes.h"

#include "app/settings/ParentGate.h"
#include "app/settings/ParentSettingsCtrl.h"
#include "app/settings/PlayReminder.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterSettingsTypes(TypeRegistry& registry) {
    RegisterComponent<ParentGate>(registry, "ParentGate");
    RegisterComponent<ParentSettingsCtrl>(registry, "ParentSettingsCtrl");
    RegisterComponent<PlayReminder>(registry, "PlayReminder");
}

}  // namespace orv
