#pragma once
// Shakes its object along a fading sine of its local position, up and down (local y), left and
// right (local x) or both, in the fixed physics step. A shake lasts about the asked time and
// then puts the object back where it was when the shake began. Both axes share the start time
// and the rest position, so beginning one restarts the clock of the other. Inside a shake the
// displacement is taken off the current position each step, so other movement is followed.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;

class ShakeCamera : public Component {
public:
    static void Reflect(TypeBuilder<ShakeCamera>& type);

    void StartUpDownShake(float decay);
    void StartLeftRightShake(float decay);
    void SetOption(float _amp, float _freq);

    void FixedUpdate() override;

    bool shakingUpDown() const { return updown; }
    bool shakingLeftRight() const { return leftright; }

private:
    // Starts the shared clock and rest position; returns the shake's length D.
    float BeginShake(float decay);
    // sin(phase + t * freq * 2pi) * amp, fading linearly to zero at `length`.
    float Displacement(float t, float length) const;

    float updownDecaytime = 0;
    float leftrightDecaytime = 0;
    Vec3 offset{0, 0, 0};
    Vec3 position{0, 0, 0};
    double startTime = 0;
    float amp = 0.05f;
    float freq = 10;
    float phase = 0;
    bool updown = false;
    bool leftright = false;
};

}  // namespace orv
