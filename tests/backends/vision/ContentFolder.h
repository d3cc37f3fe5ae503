#pragma once
// The built content folder the vision tests read pictures from: ORVANTA_CONTENT_DIR, as the
// test runner sets it, or the build's when a test is run by hand from the repository.

#include <cstdlib>
#include <filesystem>

namespace orv::vision {

inline std::filesystem::path ContentFolder() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

}  // namespace orv::vision
