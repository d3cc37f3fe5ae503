#pragma once
// A visual component for animation tests: it keeps the sprite and alpha it is given and counts
// sprite changes.

#include <string>

#include "engine/anim/AnimatedAppearance.h"
#include "engine/core/Component.h"
#include "engine/event/Reflect.h"

namespace orv::test {

class FakeAppearance : public Component, public AnimatedAppearance {
public:
    static void Reflect(TypeBuilder<FakeAppearance>& type) {
        type.Field("sprite", &FakeAppearance::sprite).Field("alpha", &FakeAppearance::alpha);
    }
    const std::string& animatedSprite() const override { return sprite; }
    void SetAnimatedSprite(const std::string& path) override {
        sprite = path;
        ++spriteChanges;
    }
    float animatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float value) override { alpha = value; }

    std::string sprite;
    float alpha = 1.0f;
    int spriteChanges = 0;
};

}  // namespace orv::test
