// orvanta: the app. Opens a window (or renders offscreen), loads the first scene from the
// content folder and runs the frame loop until the window closes or the frame limit is reached.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/LargeBlockRelease.h"
#include "cmd/orvanta/AppHost.h"
#include "cmd/orvanta/Options.h"
#include "cmd/orvanta/ProgramTypes.h"
#include "engine/core/Log.h"
#include "engine/event/TypeRegistry.h"

int main(int argc, char** argv) {
    using namespace orv;
    ReleaseLargeBlocksAtOnce();
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "orvanta: %s\n%s", parsed.error.c_str(), Usage());
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (!options.log.empty()) {
        if (std::ofstream(options.log, std::ios::app)) Log::SetFile(options.log);
        else Log::Error("orvanta: the log file ", options.log, " cannot be written; logging to stderr only");
    }

    RegisterProgramTypes(TypeRegistry::Get());
    std::unique_ptr<AppHost> host = AppHost::Create(options);
    if (!host) return 1;
    return host->Run();
}
