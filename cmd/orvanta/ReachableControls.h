#pragma once
// The UI controls a finger can reach on the screen now, for the layout checks of the tour and of
// the browser tests: every button, slider and dropdown that takes presses, drawn by its own
// picture on a screen canvas, and not lying whole under a shade, band or panel laid over it.
// Scroll views and a dropdown's blocker are areas, not controls, and are left out.

#include <string>
#include <vector>

#include "engine/render/Rect.h"

namespace orv {

class World;

struct ReachableControl {
    std::string name;       // the control's object
    Rect drawn{};           // its picture on screen, pixels (origin bottom-left), cut to its mask
    Rect whole{};           // its whole rectangle, uncut
    bool takesTouch = false;  // a touch at the centre of `drawn` lands on it
    std::string hitName;    // what a touch there lands on instead, when not on it ("" for nothing)
};

std::vector<ReachableControl> ReachableControls(World& world);

}  // namespace orv
