#pragma once
// Turns a world's UI into the UI part of a DrawList: the UiElements in order, images as
// UiImageDraw (sprites through the TextureCache) and texts as UiTextDraw, with the
// canvas-group alpha multiplied in and RectMask clipping applied. Texts are laid out in canvas
// units and their glyph quads scaled by the canvas scale.

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace orv {

class World;

class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}

    // Appends this frame's UI draws to `frame.ui`, and those of canvases drawn in front of a
    // camera to that camera's pass (add the camera passes first).
    void AddUi(World& world, DrawList& frame);

private:
    static std::vector<UiDraw>* Target(const struct UiElement& element, DrawList& frame);

    TextureCache& textures_;
};

}  // namespace orv
