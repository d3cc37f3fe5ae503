#pragma once
// What the loading screen shows for an asynchronous load whose activation is held: the engine
// stops such a load at progress 0.9, so the bar fills progress / 0.9 and is full at 0.9, where
// the scene may activate. Below 0.9 the label is the progress itself in percent; from 0.9 on it
// is the bar's fill in percent. Percentages are truncated toward zero: 0.45 shows "45%" over a
// half-full bar, 0.9 shows "100%".

#include <string>

namespace orv {

struct LoadingProgress {
    float fill = 0;
    std::string label;
    bool allowActivation = false;
};

LoadingProgress LoadingProgressAt(float progress);

}  // namespace orv
