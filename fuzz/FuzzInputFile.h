#pragma once
// For code that reads its input from a file: the fuzz input written to a file in a folder of
// this process's own under the temporary folder (fuzz jobs run side by side).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace orv::fuzz {

inline const std::filesystem::path& InputFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("orvanta-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// `name` in InputFolder(), holding exactly `data`.
inline std::filesystem::path WriteInputFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = InputFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace orv::fuzz
