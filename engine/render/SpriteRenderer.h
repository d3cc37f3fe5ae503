#pragma once
// Draws a picture from the content folder as a two-sided, alpha-blended rectangle in the world,
// centred on its object, `size` world units wide and high before the object's scale.

#include <memory>
#include <string>

#include "engine/anim/AnimatedAppearance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace orv {

template <typename T>
class TypeBuilder;

class SpriteRenderer : public Component, public AnimatedAppearance {
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& type);

    std::string sprite;  // content path, e.g. "Sprites/Star.png"
    Color color{};

    // Animation sets the sprite and the colour alpha.
    const std::string& animatedSprite() const override { return sprite; }
    void SetAnimatedSprite(const std::string& path) override { sprite = path; }
    float animatedAlpha() const override { return color.a; }
    void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
    Vec2 size{1, 1};
    // A picture made at run time (the colours lifted from a print), drawn in place of `sprite`
    // while set. Not scene data; a new picture is a new pointer, uploaded when first drawn.
    std::shared_ptr<const Image> liveImage;
};

}  // namespace orv
