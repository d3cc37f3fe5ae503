#include "cmd/orvanta/ProgramTypes.h"

#include "app/audio/AppAudioTypes.h"
#include "app/poster/PosterTypes.h"
#include "app/shell/ShellTypes.h"
#include "engine/EngineTypes.h"

namespace orv {

void RegisterProgramTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterAppAudioTypes(registry);
    RegisterShellTypes(registry);
    RegisterPosterTypes(registry);
}

}  // namespace orv
