/*
 * Shakes a tile by running one routine per press that offsets it from a stored rest position and
 * ends by restoring position, colour and mark. The flag shaking_ tells whether rest_ is in use.
 */
#include "app/quiz/WrongTileShake.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace orv {
namespace {

constexpr float kSwing = 0.004f;     // metres either side, about a tenth of a tile
constexpr float kShakesPerSecond = 6.0f;
constexpr Color kTint{1.0f, 0.45f, 0.45f, 1.0f};

void ShowNoMark(Transform& tile, bool shown) {
    if (Transform* mark = tile.Find("No")) mark->sceneObject().SetActive(shown);
}

}  // namespace

void WrongTileShake::Reflect(TypeBuilder<WrongTileShake>& type) { type.Method("Shake", &WrongTileShake::Shake); }

void WrongTileShake::Shake() {
    // While a shake runs, the current position is already offset, so rest_ is read only when the
    // tile stands still; otherwise repeated presses would make it drift.
    if (shaking_) StopAllRoutines();
    else rest_ = transform().localPosition();
    shaking_ = true;
    StartRoutine(ShakeRoutine());
}

// Its routine ends with the object: a tile hidden mid-shake stands at rest when it shows again.
void WrongTileShake::OnDisable() {
    if (shaking_) Rest();
}

Routine WrongTileShake::ShakeRoutine() {
    if (SpriteRenderer* tile = sceneObject().GetComponent<SpriteRenderer>()) tile->color = kTint;
    ShowNoMark(transform(), true);
    for (float t = 0; t < kSeconds; t += world().time().deltaTime) {
        const float fade = 1.0f - t / kSeconds;
        // The swing dies out linearly: at t = 0.35, fade is 0.5 and the sine about 0.59, giving
        // roughly 0.0012.
        const float offset = kSwing * fade * std::sin(t * kShakesPerSecond * 2.0f * 3.14159265f);
        transform().SetLocalPosition(rest_ + transform().localRotation() * Vec3{offset, 0, 0});
        co_await NextFrame{};
    }
    Rest();
}

void WrongTileShake::Rest() {
    transform().SetLocalPosition(rest_);
    if (SpriteRenderer* tile = sceneObject().GetComponent<SpriteRenderer>()) tile->color = Color{};
    ShowNoMark(transform(), false);
    shaking_ = false;
}

}  // namespace orv
