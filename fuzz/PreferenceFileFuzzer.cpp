// The preference file: any bytes on disk read as some preferences (or none, logged), and a
// write after that produces a file that reads back with the written value and no error.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// A folder of this process's own under the temporary folder; fuzz jobs run side by side.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("orvanta-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    const std::filesystem::path file = Folder() / "preferences.json";
    std::filesystem::remove(file.string() + ".corrupt");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    {
        PreferenceStore store(file);
        if (!store.SetString("Language", "Korean")) __builtin_trap();
    }
    Log::Clear();
    const PreferenceStore again(file);
    if (again.GetString("Language") != "Korean" || Log::Count(LogLevel::Error) != 0) __builtin_trap();
    return 0;
}
