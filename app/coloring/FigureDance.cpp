/*
 * Sways the figure about its vertical axis, and a press replaces the sway with one full eased
 * turn, during which the Animator's "Action" is 1.
 */
#include "app/coloring/FigureDance.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"

namespace orv {

void FigureDance::Update() {
    const float dt = world().time().deltaTime;
    clock_ += dt;
    float yaw = 0.0f;
    if (turning_) {
        turned_ += dt;
        const float t = std::min(turned_ / kTurnSeconds, 1.0f);
        // Halfway through, t = 0.5 gives 180 degrees; at t = 0.25 the figure has turned only
        // 56.25.
        yaw = 360.0f * t * t * (3.0f - 2.0f * t);  // eased in and out
        if (turned_ >= kTurnSeconds) {
            turning_ = false;
            clock_ = 0.0f;  // the sway starts again from upright
            // Zero is the same pose as 360 degrees, so the turn ends without a jump.
            yaw = 0.0f;
            if (Animator* animator = sceneObject().GetComponent<Animator>()) animator->SetInteger("Action", -1);
        }
    }
    const float sway = turning_ ? 0.0f : kSwayDegrees * std::sin(2.0f * std::numbers::pi_v<float> * clock_ / kSwaySeconds);
    transform().SetLocalEulerAngles({0.0f, yaw + sway, 0.0f});
}

void FigureDance::OnPointerDown() {
    // A press during a turn is ignored, so the turn cannot restart midway.
    if (turning_) return;
    turning_ = true;
    turned_ = 0.0f;
    if (Animator* animator = sceneObject().GetComponent<Animator>()) animator->SetInteger("Action", 1);
}

}  // namespace orv
