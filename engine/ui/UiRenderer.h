#pragma once
// Turns a world's UI into the UI part of a DrawList: the UiElements in order, images as
// UiImageDraw (sprites through the TextureCache) and texts as UiTextDraw, with the
// canvas-group alpha multiplied in and RectMask clipping applied. Texts are laid out in canvas
// units and their glyph quads scaled by the canvas scale. A world canvas goes, in its own units,
// to the pass of every camera that sees its layer (CameraPass::worldUi).

#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace orv {

class Canvas;
class World;
struct UiElement;

class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}

    // Appends this frame's UI draws to `frame.ui`, and those of canvases drawn in front of a
    // camera or in the world to the camera passes (add the camera passes first).
    void AddUi(World& world, DrawList& frame);

private:
    static std::vector<UiDraw>* Target(const UiElement& element, DrawList& frame);
    static void AddToWorld(const UiElement& element, UiDraw draw, const Canvas*& open, DrawList& frame);
    std::optional<UiDraw> Draw(const UiElement& element);

    TextureCache& textures_;
};

}  // namespace orv
