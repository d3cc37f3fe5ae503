/*
 * Fills a single type registry by passing it through the engine's registration function and then
 * one for each app subsystem. It holds no state of its own; all results end up in the caller's
 * registry. A new subsystem's types join the program when its header and its call are added here.
 */
#include "cmd/orvanta/ProgramTypes.h"

#include "app/audio/AppAudioTypes.h"
#include "app/carousel/CarouselTypes.h"
#include "app/coach/CoachTypes.h"
#include "app/coloring/ColoringTypes.h"
#include "app/globe/GlobeTypes.h"
#include "app/passport/PassportTypes.h"
#include "app/poster/PosterTypes.h"
#include "app/puzzle/PuzzleTypes.h"
#include "app/quiz/QuizTypes.h"
#include "app/settings/SettingsTypes.h"
#include "app/shell/ShellTypes.h"
#include "engine/EngineTypes.h"

namespace orv {

void RegisterProgramTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterAppAudioTypes(registry);
    RegisterShellTypes(registry);
    RegisterPosterTypes(registry);
    RegisterQuizTypes(registry);
    RegisterPuzzleTypes(registry);
    RegisterGlobeTypes(registry);
    RegisterColoringTypes(registry);
    RegisterCarouselTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterPassportTypes(registry);
    RegisterCoachTypes(registry);
}

}  // namespace orv
