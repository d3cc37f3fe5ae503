#pragma once
// The home menu's scene switch: "Main" and "Menu" switch between its two bands; any other name
// is loaded through the scene-transition loader. A scene that cannot be loaded (no file, or a
// file that does not load: the loader logs which and why) shows `FailNote` over the menu.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class MenuCtrl : public Component {
public:
    static void Reflect(TypeBuilder<MenuCtrl>& type);

    // Bound to the menu's buttons with a scene name; also the named message "SceneChange"
    // that the poster's home button sends to the object "LoadingCtrl".
    void SceneChange(std::string num);
    void Update() override;

    Ref<SceneObject> LoadingBand;  // shown for "Menu"
    Ref<SceneObject> MainBand;     // shown for "Main"
    Ref<SceneObject> FailNote;     // "that screen could not be loaded"; its own button hides it

private:
    std::string asked_;  // the scene handed to the transition loader, until it is in or has failed
};

}  // namespace orv
