/*
 * Maps a raw load progress to a bar fill, a label and an activation flag, using nothing but its
 * argument.
 */
#include "app/shell/LoadingProgress.h"

namespace orv {

LoadingProgress LoadingProgressAt(float progress) {
    constexpr float kHeld = 0.9f;
    LoadingProgress shown;
    shown.fill = progress / kHeld;
    // The label jumps at the threshold: 0.895 shows "89%", while 0.9 shows "100%".
    if (progress < kHeld) {
        shown.label = std::to_string(static_cast<int>(progress * 100.0f)) + "%";
    } else {
        shown.label = std::to_string(static_cast<int>(progress / kHeld * 100.0f)) + "%";
        shown.allowActivation = true;
    }
    return shown;
}

}  // namespace orv
