/*
 * Converts the flattened UI elements into draw commands, keeping their order so that later ones
 * land on top. Each element is first matched to the list its canvas draws into, then handled as an
 * image or a text; other graphics add nothing. Both kinds are brought to their final place and
 * size before clipping, and what is clipped away entirely is not added.
 */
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
    // The negated test also catches a NaN, which a uvRect with no width and height can produce;
    // the rectangle is then used unfitted.
    if (!(aspect > 0) || !std::isfinite(aspect) || size.x <= 0 || size.y <= 0) return rect;
    // A 200 by 100 rectangle has ratio 2, so a sprite of aspect 1 is fitted as 100 by 100. The
    // spare 100 pixels are shared out by the pivot: at 0.5 the sprite starts 50 pixels in.
    const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    const Vec2 min = rect.min + (size - fitted) * pivot;
    return {min, min + fitted};
}

}  // namespace

// Where an element's canvas draws: over every camera, or in the pass of its camera; nowhere
// while that camera draws no pass.
std::vector<UiDraw>* UiRenderer::Target(const UiElement& element, DrawList& frame) {
    const Camera* camera = element.canvas ? element.canvas->worldCamera.get() : nullptr;
    if (!camera) return &frame.ui;
    for (CameraPass& pass : frame.cameras)
        if (pass.camera == camera) return &pass.ui;
    return nullptr;
}

void UiRenderer::AddUi(World& world, DrawList& frame) {
    for (const UiElement& element : CollectUiElements(world)) {
        if (element.alpha <= 0) continue;
        std::vector<UiDraw>* target = Target(element, frame);
        if (!target) continue;
        if (auto* image = dynamic_cast<UiImage*>(element.graphic)) {
            UiImageDraw draw;
            draw.rect = element.layout.screenRect();
            draw.uv = image->uvRect;
            draw.color = image->color;
            draw.color.a *= element.alpha;
            draw.fill = image->fill();
            if (!image->sprite.empty()) {
                const CachedTexture& texture = textures_.Get(image->sprite, draw.rect.max - draw.rect.min);
                draw.texture = texture.handle;
                if (image->preserveAspect && texture.handle && texture.height > 0) {
                    const Vec2 uvSize = glm::abs(draw.uv.max - draw.uv.min);
                    // The aspect is that of the shown part: a 256 by 128 texture with half its
                    // width in uvRect gives 128 / 128 = 1. The absolute size keeps a flipped
                    // uvRect from turning it negative.
                    const float aspect = (static_cast<float>(texture.width) * uvSize.x) /
                                         (static_cast<float>(texture.height) * uvSize.y);
                    draw.rect = FitAspect(draw.rect, element.layout.pivot, aspect);
                }
            }
            if (element.clipped && !ClipImage(draw, element.clip)) continue;
            target->emplace_back(std::move(draw));
        } else if (auto* text = dynamic_cast<Text*>(element.graphic)) {
            const TextLayout* layout = text->Layout(element.layout.size);
            if (!layout || layout->glyphs.empty()) continue;
            UiTextDraw draw;
            draw.font = text->layoutFont();
            draw.origin = element.layout.ToScreen(element.layout.localRect().min);
            // A copy, because Text keeps its layout between frames and scaling that one in place
            // would build up frame after frame.
            draw.glyphs = layout->glyphs;
            for (GlyphQuad& glyph : draw.glyphs) {
                glyph.rect.min *= element.layout.scale;
                glyph.rect.max *= element.layout.scale;
            }
            // The text's own colour went into the layout through its style, so the tint adds only
            // the group alpha.
            draw.tint = {1, 1, 1, element.alpha};
            // Has to follow the scaling, since the clip is compared with quads at their final
            // size.
            if (element.clipped) ClipGlyphs(draw.glyphs, draw.origin, element.clip);
            if (!draw.glyphs.empty()) target->emplace_back(std::move(draw));
        }
    }
}

}  // namespace orv
