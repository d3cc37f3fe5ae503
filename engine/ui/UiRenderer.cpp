#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

// The largest rectangle of the sprite's aspect inside `rect`, placed by `pivot`.
Rect FitAspect(const Rect& rect, Vec2 pivot, float aspect) {
    const Vec2 size = rect.max - rect.min;
    if (!(aspect > 0) || !std::isfinite(aspect) || size.x <= 0 || size.y <= 0) return rect;
    const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    const Vec2 min = rect.min + (size - fitted) * pivot;
    return {min, min + fitted};
}

}  // namespace

// Where an element of a screen canvas draws: over every camera, or in the pass of its camera;
// nowhere while that camera draws no pass.
std::vector<UiDraw>* UiRenderer::Target(const UiElement& element, DrawList& frame) {
    const Camera* camera = element.canvas ? element.canvas->worldCamera.get() : nullptr;
    if (!camera) return &frame.ui;
    for (CameraPass& pass : frame.cameras)
        if (pass.camera == camera) return &pass.ui;
    return nullptr;
}

// An element of a world canvas goes to every pass whose camera sees the canvas object's layer;
// a canvas opens its own WorldUiDraw in each of them at its first element.
void UiRenderer::AddToWorld(const UiElement& element, UiDraw draw, const Canvas*& open, DrawList& frame) {
    const Canvas& canvas = *element.canvas;
    const int layerBit = 1 << canvas.sceneObject().layer();
    for (CameraPass& pass : frame.cameras) {
        if (!pass.camera || (pass.camera->cullingMask & layerBit) == 0) continue;
        if (open != &canvas) pass.worldUi.push_back({canvas.transform().localToWorld(), {}});
        pass.worldUi.back().ui.push_back(draw);
    }
    open = &canvas;
}

std::optional<UiDraw> UiRenderer::Draw(const UiElement& element) {
    const bool inWorld = element.canvas && element.canvas->isInWorld();
    if (auto* image = dynamic_cast<UiImage*>(element.graphic)) {
        UiImageDraw draw;
        draw.rect = element.layout.screenRect();
        draw.uv = image->uvRect;
        draw.color = image->color;
        draw.color.a *= element.alpha;
        draw.fill = image->fill();
        if (!image->sprite.empty()) {
            // A world canvas's units are no pixels: its pictures load at their full size.
            const Vec2 drawn = inWorld ? TextureCache::kFullSize : draw.rect.max - draw.rect.min;
            const CachedTexture& texture = textures_.Get(image->sprite, drawn);
            draw.texture = texture.handle;
            if (image->preserveAspect && texture.handle && texture.height > 0) {
                const Vec2 uvSize = glm::abs(draw.uv.max - draw.uv.min);
                const float aspect = (static_cast<float>(texture.width) * uvSize.x) /
                                     (static_cast<float>(texture.height) * uvSize.y);
                draw.rect = FitAspect(draw.rect, element.layout.pivot, aspect);
            }
        }
        if (element.clipped && !ClipImage(draw, element.clip)) return std::nullopt;
        return draw;
    }
    if (auto* text = dynamic_cast<Text*>(element.graphic)) {
        const TextLayout* layout = text->Layout(element.layout.size);
        if (!layout || layout->glyphs.empty()) return std::nullopt;
        UiTextDraw draw;
        draw.font = text->layoutFont();
        draw.origin = element.layout.ToScreen(element.layout.localRect().min);
        draw.glyphs = layout->glyphs;
        for (GlyphQuad& glyph : draw.glyphs) {
            glyph.rect.min *= element.layout.scale;
            glyph.rect.max *= element.layout.scale;
        }
        draw.tint = {1, 1, 1, element.alpha};
        if (element.clipped) ClipGlyphs(draw.glyphs, draw.origin, element.clip);
        if (draw.glyphs.empty()) return std::nullopt;
        return draw;
    }
    return std::nullopt;
}

void UiRenderer::AddUi(World& world, DrawList& frame) {
    const Canvas* openWorldCanvas = nullptr;
    for (const UiElement& element : CollectUiElements(world)) {
        if (element.alpha <= 0) continue;
        const bool inWorld = element.canvas && element.canvas->isInWorld();
        std::vector<UiDraw>* target = inWorld ? nullptr : Target(element, frame);
        if (!inWorld && !target) continue;
        std::optional<UiDraw> draw = Draw(element);
        if (!draw) continue;
        if (inWorld) AddToWorld(element, std::move(*draw), openWorldCanvas, frame);
        else target->push_back(std::move(*draw));
    }
}

}  // namespace orv
