#pragma once
// Motions shared by the hotspots: the animator parameter "Action" over a subtree, the grow
// routine and the 3D landmark pop-up.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace orv {

class LegacyAnimation;
class Component;
class SceneObject;

// Sets "Action" on every animator on `root` and its descendants that is active in the hierarchy
// (1 plays, -1 returns to rest).
void SetAction(SceneObject& root, int action);

// "SizeBig": the uniform local scale grows from 1 at `speed` per second until it reaches at
// least `target`; the first step runs at once.
Routine Grow(Ref<SceneObject> object, float speed, float target);

// Shows the 3D landmark upright, plays "On3DBuilding", waits `seconds`, plays "RotateBuilding".
Routine PopUp3D(Ref<LegacyAnimation> landmark, float seconds);

// Stops a hotspot's motion: every "SizeBig" routine of `hotspot` and, when `popUp` holds one,
// its 3D pop-up, whose landmark is hidden again; `popUp` is left empty.
void StopMotion(Component& hotspot, RoutineHandle& popUp, const Ref<LegacyAnimation>& landmark);

}  // namespace orv
