/*
 * Passes a press on to whichever carousel holds the world's slot at that moment, so the button
 * keeps no reference to one.
 */
#include "app/carousel/TouchPoll.h"

#include "app/carousel/PollCtrl.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void TouchPoll::Reflect(TypeBuilder<TouchPoll>& type) { type.Field("TurnRight", &TouchPoll::TurnRight); }

void TouchPoll::OnPointerDown() {
    PollCtrl* carousel = PollCtrl::GetInstance(world());
    if (!carousel) {
        Log::Error("TouchPoll on '", sceneObject().name(), "': no card carousel to turn");
        return;
    }
    // MoveLeft is the turn that brings place 2's card to the front; MoveRight brings place 1's.
    if (TurnRight) {
        Log::Info("right");
        carousel->MoveLeft();
    } else {
        carousel->MoveRight();
    }
}

}  // namespace orv
