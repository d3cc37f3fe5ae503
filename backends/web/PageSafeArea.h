#pragma once
// The part of the page no notch, rounded corner or system bar covers, as the browser gives it
// in CSS env(safe-area-inset-*) (the page's viewport must say viewport-fit=cover, or they are
// all 0). They are read from the padding of a hidden probe element (#safe-area-probe, made at
// the first call) when the app starts and again on each resize or orientation change; a style
// that sets the probe's padding stands for a device's insets.

#include "engine/core/Screen.h"

namespace orv {

// The insets in drawing-buffer pixels, for a canvas that covers the page and draws `ratio`
// pixels a CSS pixel.
ScreenInsets PageSafeInsets(double ratio);

}  // namespace orv
