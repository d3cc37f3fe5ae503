#pragma once
// The home menu's scene switch: "Main" and "Menu" switch between its two bands; any other name
// is loaded through the scene-transition loader.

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

    Ref<SceneObject> LoadingBand;  // shown for "Menu"
    Ref<SceneObject> MainBand;     // shown for "Main"
};

}  // namespace orv
