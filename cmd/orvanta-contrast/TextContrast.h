#pragma once
// How legible text is in a screenshot: the contrast ratio (relative luminance, (L1 + 0.05) /
// (L2 + 0.05), 1 to 21; 4.5 is the usual floor for body text) between the text and what lies
// around it, inside a region that holds the text.
//
// The region's pixels are split in two by luminance (Otsu's threshold) and the smaller part is
// taken as the text. Pixels where the two meet (one pixel inside the text, two outside:
// anti-aliasing and thin outlines) count for neither. The text's luminance is the median of its inner pixels; the
// background's is the value, among the rest, that 95% of them are farther from the text than:
// a bright patch of camera picture behind white text lowers the figure even when most of the
// background is dark.

#include <optional>

#include "engine/render/Image.h"

namespace orv {

struct ContrastReading {
    double ratio = 1.0;
    double text = 0.0;        // relative luminance, 0..1
    double background = 0.0;  // relative luminance, 0..1
    int textPixels = 0;
};

struct PixelRegion {
    int left = 0, top = 0;  // pixels, y from the top of the image
    int width = 0, height = 0;
};

// Empty when the region (clipped to the image) holds no text: fewer than 12 inner text pixels.
std::optional<ContrastReading> MeasureTextContrast(const Image& shot, PixelRegion region);

}  // namespace orv
