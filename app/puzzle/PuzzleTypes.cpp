/*
 * Enters the five puzzle components in the type registry under their class names. ShakeCamera
 * belongs here too: GameCtrl_1 reaches its shake only by message name, not through its type.
 */
#include "app/puzzle/PuzzleTypes.h"

#include "app/puzzle/GameCtrl_1.h"
#include "app/puzzle/Game_PieceDrag.h"
#include "app/puzzle/ParticlDestory.h"
#include "app/puzzle/PuzzleCtrl.h"
#include "app/puzzle/ShakeCamera.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterPuzzleTypes(TypeRegistry& registry) {
    RegisterComponent<GameCtrl_1>(registry, "GameCtrl_1");
    RegisterComponent<Game_PieceDrag>(registry, "Game_PieceDrag");
    RegisterComponent<ParticlDestory>(registry, "ParticlDestory");
    RegisterComponent<PuzzleCtrl>(registry, "PuzzleCtrl");
    RegisterComponent<ShakeCamera>(registry, "ShakeCamera");
}

}  // namespace orv
