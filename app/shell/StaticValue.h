#pragma once
// The last scene name the menu was asked for. Written by MenuCtrl.SceneChange; kept for the
// rest of the app's run.

#include <string>

namespace orv {

struct StaticValue {
    static inline std::string SceneName = "Main_Combine_Plane";
};

}  // namespace orv
