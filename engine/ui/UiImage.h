#pragma once
// A picture in a UI rectangle: a sprite by content path (empty: a plain rectangle of the
// colour), the part of it to show (uvRect, (0, 0) bottom-left), a tint, and a fill that shows
// only part of the rectangle (progress bars, timers). A sprite that cannot be loaded is
// reported once and draws as a plain rectangle. preserveAspect fits the sprite inside the
// rectangle without stretching, placed by the pivot.

#include <string>

#include "engine/anim/AnimatedAppearance.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace orv {

class UiImage : public Graphic, public AnimatedAppearance {
public:
    static void Reflect(TypeBuilder<UiImage>& type);

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is logged and ignored.
    void SetFillAmount(float amount);
    ImageFill fill() const;

    std::string sprite;

    // Animation sets the sprite and the colour alpha.
    const std::string& animatedSprite() const override { return sprite; }
    void SetAnimatedSprite(const std::string& path) override { sprite = path; }
    float animatedAlpha() const override { return color.a; }
    void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
    Rect uvRect{};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see ImageFill
    bool fillClockwise = true;
    bool preserveAspect = false;

private:
    float fillAmount_ = 1;
};

}  // namespace orv
