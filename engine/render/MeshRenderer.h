#pragma once
// Draws a built-in mesh ("Quad", "Cube", "Sphere") at its object's placement, textured with a
// picture from the content folder (empty: plain colour) and tinted.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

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
    bool lit = false;          // shaded by a light above and to the left of the camera that draws it
};

}  // namespace orv
