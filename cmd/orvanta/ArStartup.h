#pragma once
// Starts the world's AR session for the app: the targets of the content's target database
// (AR/Targets.json, when the content has one), the image tracker, and a camera chosen from
// --camera. Without --camera a windowed run tries capture device 0 and an offscreen run, to stay
// reproducible, films with the synthetic camera; a camera that does not open is logged and the
// synthetic camera takes its place, filming the first target's picture (a stand-in poster
// when there is none). The desktop permissions grant the camera when the chosen camera opened.

#include <string>

#include "engine/core/World.h"

namespace orv {

inline constexpr const char* kTargetDatabasePath = "AR/Targets.json";

struct ArStartupSettings {
    std::string camera;  // --camera: synthetic, device:N, a video file or an image folder; empty: the default
    bool headless = false;
    unsigned seed = 1;
};

// False (logged) when no camera at all could be started; the app runs on without AR then.
bool StartAr(World& world, const ArStartupSettings& settings);

// Installs the desktop permissions and starts AR (StartAr) the first time it is needed: when a
// loaded scene holds an ImageTarget or a Camera that shows the camera image, or when something
// asks for the camera permission. Scenes
// without AR (the intro, the menu) never open the camera, load targets or run the tracker.
void StartArWhenNeeded(World& world, const ArStartupSettings& settings);

}  // namespace orv
