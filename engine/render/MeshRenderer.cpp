/*
 * Registers the renderer's settings with the type builder under string names; nothing is drawn or
 * loaded here, and the mesh, texture and mask stay plain strings.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/event/Reflect.h"

namespace orv {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("texture", &MeshRenderer::texture)
        .Field("color", &MeshRenderer::color)
        .Field("transparent", &MeshRenderer::transparent)
        .Field("lit", &MeshRenderer::lit)
        .Field("material", &MeshRenderer::material)
        .Field("mask", &MeshRenderer::mask)
        .Field("uvMin", &MeshRenderer::uvMin)
        .Field("uvMax", &MeshRenderer::uvMax);
}

}  // namespace orv
