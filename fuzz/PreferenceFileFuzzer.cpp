// The preference file: any bytes on disk read as some preferences (or none, logged), and a
// write after that produces a file that reads back with the written value and no error.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    std::filesystem::remove(fuzz::InputFolder() / "preferences.json.corrupt");
    const std::filesystem::path file = fuzz::WriteInputFile("preferences.json", data, size);
    {
        PreferenceStore store(file);
        if (!store.SetString("Language", "Korean")) __builtin_trap();
    }
    Log::Clear();
    const PreferenceStore again(file);
    if (again.GetString("Language") != "Korean" || Log::Count(LogLevel::Error) != 0) __builtin_trap();
    return 0;
}
