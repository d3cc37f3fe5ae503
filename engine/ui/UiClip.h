#pragma once
// Cutting UI draws to a clip rectangle (a RectMask's), keeping textures in place: a cut
// quad's UVs shrink in proportion. Rects are screen pixels.

#include <vector>

#include "engine/render/DrawList.h"

namespace orv {

// Cuts `rect` and `uv` to `clip`; false when nothing is left.
bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip);

// False when nothing of the image is left. Horizontal and vertical fills are exact; a radial
// fill below 1 that crosses the clip edge is left whole, since its wedge is not a rectangle.
bool ClipImage(UiImageDraw& image, const Rect& clip);

// Removes or cuts the glyphs of a text drawn at `origin`.
void ClipGlyphs(std::vector<GlyphQuad>& glyphs, Vec2 origin, const Rect& clip);

}  // namespace orv
