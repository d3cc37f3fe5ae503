/*
 * Instantiates the turn-device template once and hands the object to the scene manager to keep
 * across loads; each failure on the way returns false before anything is kept.
 */
#include "cmd/orvanta/TurnDeviceOverlay.h"

#include <filesystem>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/SceneManager.h"

namespace orv {

bool KeepTurnDevicePrompt(World& world) {
    const auto file = world.resources().Resolve("Resources/TurnDevice.json");
    // Tested before Load so that content without the prompt gets a warning that names the effect.
    if (!file || !std::filesystem::is_regular_file(*file)) {
        Log::Warning("orvanta: the content has no turn-device prompt; an upright screen shows the landscape layout");
        return false;
    }
    const std::shared_ptr<const Template> prompt = world.resources().Load("TurnDevice");
    if (!prompt) return false;
    SceneObject* object = world.Instantiate(*prompt);
    if (!object) return false;
    world.scenes().KeepAcrossLoads(*object);
    return true;
}

}  // namespace orv
