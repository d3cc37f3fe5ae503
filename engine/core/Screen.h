#pragma once
// The size of the screen (the window's drawable area, or the offscreen target) in pixels.
// Backends set it each frame; headless tests keep the default.

namespace orv {

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 160.0f;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace orv
