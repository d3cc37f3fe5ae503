#include "app/puzzle/ShakeCamera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void ShakeCamera::Reflect(TypeBuilder<ShakeCamera>& type) {
    type.Method("StartUpDownShake", &ShakeCamera::StartUpDownShake)
        .Method("StartLeftRightShake", &ShakeCamera::StartLeftRightShake);
    // SetOption takes two values, more than a binding carries: it is for code only.
}

// Called between fixed steps the length is `decay` less the part of the current step that has
// passed, as the fixed clock trails the frame clock there.
float ShakeCamera::BeginShake(float decay) {
    const Time& clock = world().time();
    startTime = clock.time;
    position = transform().localPosition();
    return static_cast<float>(clock.fixedTime + decay - startTime);
}

void ShakeCamera::StartUpDownShake(float decay) {
    updownDecaytime = BeginShake(decay);
    updown = true;
}

void ShakeCamera::StartLeftRightShake(float decay) {
    leftrightDecaytime = BeginShake(decay);
    leftright = true;
}

void ShakeCamera::SetOption(float _amp, float _freq) {
    amp = _amp;
    freq = _freq;
}

float ShakeCamera::Displacement(float t, float length) const {
    return std::sin(phase + t * freq * 6.28318f) * amp * (length - t) / length;
}

void ShakeCamera::FixedUpdate() {
    const float t = static_cast<float>(world().time().fixedTime - startTime);
    if (updown) {
        if (updownDecaytime > t) {
            const Vec3 base = transform().localPosition() - offset;
            offset.y = Displacement(t, updownDecaytime);
            transform().SetLocalPosition(base + offset);
        } else {
            updown = false;
            transform().SetLocalPosition(position);
            offset = {0, 0, 0};
        }
    }
    if (leftright) {
        if (leftrightDecaytime > t) {
            const Vec3 base = transform().localPosition() - offset;
            offset.x = Displacement(t, leftrightDecaytime);
            transform().SetLocalPosition(base + offset);
        } else {
            offset = {0, 0, 0};
            transform().SetLocalPosition(position);
            leftright = false;
        }
    }
}

}  // namespace orv
