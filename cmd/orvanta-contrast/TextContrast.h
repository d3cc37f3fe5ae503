#pragma once
// How legible text is in a screenshot: the contrast ratio (relative luminance, (L1 + 0.05) /
// (L2 + 0.05), 1 to 21; 4.5 is the usual floor for body text) between the text and what
// surrounds its strokes, inside a region that holds the text.
//
// Text pixels are those that lie within a small distance of the text's colour (when the colour
// is not known: the smaller part after splitting by luminance with Otsu's threshold).
// The surround is the ring of pixels 3 to 5 pixels from the nearest text pixel: past the
// anti-aliasing, on whatever the eye sees the strokes against (an outline, a plate, a button,
// the camera picture). The text's luminance is the median of the text pixels; the surround's is
// the value that 95% of the ring is farther from the text than, so a bright patch of camera
// picture behind white text lowers the figure even when most of the ring is dark.

#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace orv {

struct ContrastReading {
    double ratio = 1.0;
    double text = 0.0;      // relative luminance, 0..1
    double surround = 0.0;  // relative luminance, 0..1
    int textPixels = 0;
};

struct PixelRegion {
    int left = 0, top = 0;  // pixels, y from the top of the image
    int width = 0, height = 0;
};

// Empty when the region (clipped to the image) holds no text: fewer than 12 text pixels, or no
// surround.
std::optional<ContrastReading> MeasureTextContrast(const Image& shot, PixelRegion region,
                                                   std::optional<Color> textColor = std::nullopt);

// The same with the text's glyph boxes known (from its layout): text pixels are looked for in
// the boxes only, and the surround is taken outside them, so the faint thin strokes of small
// glyphs never count as what the text is seen against.
std::optional<ContrastReading> MeasureGlyphContrast(const Image& shot, const std::vector<PixelRegion>& glyphBoxes,
                                                    std::optional<Color> textColor = std::nullopt);

}  // namespace orv
