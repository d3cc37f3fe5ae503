#pragma once
// What a visual component offers to animation: its sprite and its colour alpha. A UI image or a
// sprite renderer implements it beside Component (class Image : public Component, public
// AnimatedAppearance); animators and legacy players find it on the animated object with
// GetComponent<AnimatedAppearance>().

#include <string>

namespace orv {

class AnimatedAppearance {
public:
    virtual ~AnimatedAppearance() = default;

    virtual const std::string& animatedSprite() const = 0;  // content path; empty for none
    virtual void SetAnimatedSprite(const std::string& path) = 0;
    virtual float animatedAlpha() const = 0;  // 0 transparent .. 1 opaque
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace orv
