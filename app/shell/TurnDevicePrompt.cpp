/*
 * Compares the screen's height and width each frame and calls SetActive only when the band's state
 * has to change; a square screen counts as landscape.
 */
#include "app/shell/TurnDevicePrompt.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void TurnDevicePrompt::Reflect(TypeBuilder<TurnDevicePrompt>& type) { type.Field("Band", &TurnDevicePrompt::Band); }

void TurnDevicePrompt::Update() {
    if (!Band) return;
    const Screen& screen = world().screen();
    const bool upright = screen.height > screen.width;
    if (Band->activeSelf() != upright) Band->SetActive(upright);
}

}  // namespace orv
