#pragma once
// Puts the prompt to turn an upright device (app/shell/TurnDevicePrompt, the template
// "TurnDevice") over every scene of the run: made once at start and kept across scene loads.

namespace orv {

class World;

// False (logged) when the content has no such template or it does not load; the app runs on
// without it.
bool KeepTurnDevicePrompt(World& world);

}  // namespace orv
