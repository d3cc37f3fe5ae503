#include "cmd/orvanta/TurnDeviceOverlay.h"

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/SceneManager.h"

namespace orv {

bool KeepTurnDevicePrompt(World& world) {
    const std::shared_ptr<const Template> prompt = world.resources().Load("TurnDevice");
    if (!prompt) return false;
    SceneObject* object = world.Instantiate(*prompt);
    if (!object) return false;
    world.scenes().KeepAcrossLoads(*object);
    return true;
}

}  // namespace orv
