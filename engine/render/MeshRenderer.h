#pragma once
// Draws a built-in mesh ("Quad", "Cube", "Sphere") or a mesh made at run time at its object's placement, textured with a
// picture from the content folder (empty: plain colour) and tinted. With a `material` set, the
// material's main texture, colour and luminance mode are drawn instead of `texture` and `color`.
// `uvMin`..`uvMax` is the part of the texture the mesh shows; a `mask` picture over the whole
// mesh multiplies it: its alpha cuts the outline (a jigsaw piece cut from a picture) and its
// colour can draw a rim.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace orv {

template <typename T>
class TypeBuilder;

class MeshRenderer : public Component {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& type);

    std::string mesh = "Quad";
    std::string texture;  // content path, e.g. "Textures/Globe.png"
    Color color{};
    bool transparent = false;  // alpha-blended, drawn after opaque meshes from back to front
    bool lit = false;          // shaded by `light`, else a light above and to the left of the camera that draws it
    Ref<Material> material;
    std::string mask;  // content path; empty: no outline
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    // Made at run time, not scene data: a mesh drawn in place of `mesh` while set (uploaded when
    // first drawn, released once it is no longer drawn), and a picture drawn in place of
    // `texture` (the colours lifted from a print). A new one is a new pointer.
    std::shared_ptr<const Mesh> liveMesh;
    std::shared_ptr<const Image> liveImage;
    // A lit mesh's own light, toward it in world space (unit length); none: the light of the
    // camera that draws it. Set at run time by what knows the light it stands in.
    std::optional<Vec3> light;
};

}  // namespace orv
