/*
 * Registers the material's fields and its texture setter with the type builder, each under a
 * string name.
 */
#include "engine/render/Material.h"

#include "engine/event/Reflect.h"

namespace orv {

void Material::Reflect(TypeBuilder<Material>& type) {
    type.Field("mainTexture", &Material::mainTexture)
        .Field("color", &Material::color)
        .Field("luminance", &Material::luminance)
        .Method("SetMainTexture", &Material::SetMainTexture);
}

}  // namespace orv
