// orvanta: the app. Opens a window (or renders offscreen), loads the first scene from the
// content folder and runs the frame loop until the window closes or the frame limit is reached.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/LargeBlockRelease.h"
#include "cmd/orvanta/AppHost.h"
#include "cmd/orvanta/Options.h"
#include "cmd/orvanta/ProgramTypes.h"
#include "cmd/orvanta/UserFolders.h"
#include "engine/diag/Log.h"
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
    // The console shows warnings and errors; every line, the app's debug lines too, goes to
    // the log file: --log's (appended) or the run's own, started anew.
    Log::SetEchoLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    std::string logFile = options.log;
    if (logFile.empty()) {
        const std::filesystem::path runLog = RunLogPath();
        std::error_code error;
        if (!runLog.empty()) std::filesystem::create_directories(runLog.parent_path(), error);
        if (!runLog.empty() && std::ofstream(runLog, std::ios::trunc)) logFile = runLog.string();
        else if (!runLog.empty())
            Log::Warning("orvanta: the log file ", runLog.string(), " cannot be written; the debug log is not kept");
    }
    if (!logFile.empty() && std::ofstream(logFile, std::ios::app)) Log::SetFile(logFile);
    else if (!options.log.empty())
        Log::Warning("orvanta: the log file ", logFile, " cannot be written; the debug log is not kept");

    RegisterProgramTypes(TypeRegistry::Get());
    std::unique_ptr<AppHost> host = AppHost::Create(options);
    if (!host) return 1;
    return host->Run();
}
