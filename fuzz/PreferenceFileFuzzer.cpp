// The preference file: any bytes on disk read as some preferences (or none, logged), and a
// write after that produces a file that reads back with the written value and no error.
// Each damaged input leaves a copy of itself beside the file; those are removed between runs.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::InputFolder()))
        if (entry.path().filename().string().rfind("preferences.json.", 0) == 0) std::filesystem::remove(entry.path());
    const std::filesystem::path file = fuzz::WriteInputFile("preferences.json", data, size);
    {
        PreferenceStore store(file);
        // A file may fill the store to its limit with other keys; that refusal is the only one.
        if (!store.SetString("Language", "Korean") && !Log::Contains("values the store holds")) __builtin_trap();
        if (!store.HasKey("Language")) return 0;
    }
    Log::Clear();
    const PreferenceStore again(file);
    if (again.GetString("Language") != "Korean" || Log::Count(LogLevel::Error) != 0) __builtin_trap();
    return 0;
}
