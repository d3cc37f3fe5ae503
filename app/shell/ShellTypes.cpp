/*
 * Makes the shell's components known to the type registry, each under a string name, so that they
 * can be found by that name.
 */
#include "app/shell/ShellTypes.h"

#include "app/shell/AppCloseBandCtrl.h"
#include "app/shell/BackKeyCtrl.h"
#include "app/shell/ContentCtrl.h"
#include "app/shell/InfomationSceneCtrl.h"
#include "app/shell/LoadingCtrl.h"
#include "app/shell/LocalizationDropdown.h"
#include "app/shell/MenuAsyncCtrl.h"
#include "app/shell/MenuCtrl.h"
#include "app/shell/ObjectSwitch.h"
#include "app/shell/SceneLanguageText.h"
#include "app/shell/TurnDevicePrompt.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterShellTypes(TypeRegistry& registry) {
    // Each string matches its class name letter for letter, "InfomationSceneCtrl" included. Data
    // that names a component must use the same spelling, so renaming a class here calls for the
    // same change there. A new shell component needs its include above and a line here.
    RegisterComponent<MenuAsyncCtrl>(registry, "MenuAsyncCtrl");
    RegisterComponent<MenuCtrl>(registry, "MenuCtrl");
    RegisterComponent<LocalizationDropdown>(registry, "LocalizationDropdown");
    RegisterComponent<AppCloseBandCtrl>(registry, "AppCloseBandCtrl");
    RegisterComponent<ObjectSwitch>(registry, "ObjectSwitch");
    RegisterComponent<SceneLanguageText>(registry, "SceneLanguageText");
    RegisterComponent<InfomationSceneCtrl>(registry, "InfomationSceneCtrl");
    RegisterComponent<ContentCtrl>(registry, "ContentCtrl");
    RegisterComponent<LoadingCtrl>(registry, "LoadingCtrl");
    RegisterComponent<BackKeyCtrl>(registry, "BackKeyCtrl");
    RegisterComponent<TurnDevicePrompt>(registry, "TurnDevicePrompt");
}

}  // namespace orv
