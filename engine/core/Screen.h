#pragma once
// The size of the screen (the window's drawable area, or the offscreen target) in pixels, and
// its safe area: the part no notch, rounded corner or system bar covers, as insets in pixels
// from each edge. Backends set it each frame; headless tests keep the default.

namespace orv {

struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 160.0f;
    ScreenInsets safeInsets{};
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace orv
