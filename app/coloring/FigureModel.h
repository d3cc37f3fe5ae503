#pragma once
// Stands a coloring page's figure up in 3D: the first time its object becomes active it reads
// the figure's rounded parts (`model`, a Models/Figure_NN.mesh file) and builds them under a
// child "Model", each part on a pivot named as the poster's figure parts are (Body, Body/Head,
// Body/ArmLeft, ...), so the figure animator (`animator`) dances it, with a FigureDance that
// sways it and answers a tap. The parts are lit, sized to the object's SpriteRenderer and
// textured with its picture; the flat sprite is switched off while they show. Each lift from the
// page brings new colours and the light the page is in: its colour tints the parts, its
// direction shades them and moves the figure's soft shadow (the child "Shadow") away from it.
//
// A model that cannot be read leaves the flat figure as it is, with one warning naming the file
// and the fault.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace orv {

template <typename T>
class TypeBuilder;

class FigureModel : public Component {
public:
    static void Reflect(TypeBuilder<FigureModel>& type);

    void Awake() override;

    // Dresses every part in a picture lifted from the page (the figure picture's layout).
    void SetColours(const std::shared_ptr<const Image>& colours);
    // Lights the parts as the paper around them is lit (linear RGB, 1 the brightest the camera
    // records), so the figure takes the page's light: a warm lamp warms it, a dim room dims it.
    void SetLight(const Color& paper);
    // Shades the parts by a light from `towards` (unit, toward the light in the tracked target's
    // frame: x to the page's right, y down it, z into the print) and lays the shadow on the page
    // on the side away from it, the farther the lower the light.
    void SetLightDirection(const Vec3& towards);
    bool built() const { return built_; }

    std::string model;
    std::string animator = "Animators/Figure.json";

    // The farthest the shadow moves from under the figure, over the figure's height.
    static constexpr float kMaxShadowShift = 0.35f;

private:
    bool built_ = false;
    std::optional<Vec3> shadowRest_;  // the shadow's place under an overhead light, local
    float height_ = 0.0f;             // metres
};

}  // namespace orv
