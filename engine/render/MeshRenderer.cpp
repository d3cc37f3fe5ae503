#include "engine/render/MeshRenderer.h"

#include "engine/event/Reflect.h"

namespace orv {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("texture", &MeshRenderer::texture)
        .Field("color", &MeshRenderer::color)
        .Field("transparent", &MeshRenderer::transparent)
        .Field("lit", &MeshRenderer::lit);
}

}  // namespace orv
