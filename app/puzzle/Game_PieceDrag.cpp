/*
 * Moves one puzzle piece from press to release. The press starts the Drag routine, which moves the
 * piece once a frame; a trigger contact meanwhile stores the matching target, and the release
 * reads it to choose between a plain return and a placement. Start must run before the first
 * press, as it records the screen depth and the rest position the other methods use.
 */
#include "app/puzzle/Game_PieceDrag.h"

#include <string>

#include "app/common/Visibility.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace orv {

void Game_PieceDrag::Reflect(TypeBuilder<Game_PieceDrag>& type) {
    type.Field("ctrl", &Game_PieceDrag::ctrl)
        .Field("cam", &Game_PieceDrag::cam)
        .Field("Num", &Game_PieceDrag::Num)
        .Field("BigSmall", &Game_PieceDrag::BigSmall);
}

void Game_PieceDrag::Start() {
    if (cam) scrSpace = cam->WorldToScreenPoint(transform().position());
    else Log::Error("Game_PieceDrag on '", sceneObject().name(), "' has no camera");
    pos = transform().localPosition();
}

void Game_PieceDrag::OnPointerDown() { StartRoutine("Drag", Drag()); }

void Game_PieceDrag::SetLook(bool heldLook) {
    if (BigSmall.size() < 2) return;
    if (heldLook) {
        Hide(BigSmall[0]);
        Show(BigSmall[1]);
    } else {
        Hide(BigSmall[1]);
        Show(BigSmall[0]);
    }
}

void Game_PieceDrag::FollowPointer() {
    if (!cam) return;
    const Vec2 pointer = world().input().mousePosition();
    // The pointer gives only x and y; z is the depth measured in Start.
    transform().SetPosition(cam->ScreenToWorldPoint({pointer.x, pointer.y, scrSpace.z}));
}

Routine Game_PieceDrag::Drag() {
    if (auto* sound = sceneObject().GetComponent<AudioSource>()) sound->Play();
    SetLook(true);
    isClick = true;
    FollowPointer();
    while (world().input().GetMouseButton(0)) {
        FollowPointer();
        co_await NextFrame{};
    }
}

void Game_PieceDrag::OnTriggerEnter(BoxCollider& other) {
    // With Num 3 only "Collider3" matches. Leaving the target does not clear the contact, so one
    // touch during the drag is enough.
    if (isClick && other.sceneObject().name() == "Collider" + std::to_string(Num)) TrigCollider = &other;
}

void Game_PieceDrag::OnPointerUp() {
    isClick = false;
    transform().SetLocalPosition(pos);
    SetLook(false);
    if (!TrigCollider) return;
    Log::Info("Selected OK");
    if (ctrl) ctrl->SendMessage("FindPieceOK", std::to_string(Num));
    TrigCollider = nullptr;
    sceneObject().SetActive(false);
}

}  // namespace orv
