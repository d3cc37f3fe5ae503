/*
 * Lists the sprite's reflected fields by name; liveImage is left out because it is run-time state.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/event/Reflect.h"

namespace orv {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size);
}

}  // namespace orv
