// orvanta: the app. Loads the first scene from the content folder and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cmd/orvanta/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

// The user's data folder (XDG data home), never the folder of the binary.
std::filesystem::path PreferencesFile() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
    else base = std::filesystem::temp_directory_path();
    return base / "orvanta-world" / "preferences.json";
}

std::filesystem::path ContentFolder(const orv::Options& options) {
    if (!options.content.empty()) return options.content;
    if (const char* env = std::getenv("ORVANTA_CONTENT_DIR"); env && *env) return env;
    return ORVANTA_DEFAULT_CONTENT_DIR;
}

constexpr int kHeadlessDefaultFrames = 300;

}  // namespace

int main(int argc, char** argv) {
    using namespace orv;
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
    if (!options.log.empty()) Log::SetFile(options.log);

    World world(WorldOptions{ContentFolder(options), PreferencesFile(), options.seed});
    if (!options.language.empty()) world.preferences().SetString("Language", options.language);
    if (!world.scenes().LoadNow(options.scene)) {
        Log::Error("orvanta: cannot start: the scene '", options.scene, "' did not load from ",
                   world.resources().root().string());
        return 1;
    }

    const int frames = options.frames >= 0 ? options.frames : kHeadlessDefaultFrames;
    const float dt = options.dt > 0.0f ? options.dt : 1.0f / 60.0f;
    const auto start = std::chrono::steady_clock::now();
    int stepped = 0;
    while (stepped < frames && !world.quitRequested()) {
        world.Step(dt);
        ++stepped;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Log::Info("frames ", stepped, ", simulated ", world.time().time, " s, scene ", world.scenes().activeSceneName(),
              ", objects ", world.objectCount(), ", mean frame ", stepped ? seconds * 1000.0 / stepped : 0.0, " ms");
    return 0;
}
