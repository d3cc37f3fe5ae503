#pragma once
// Where the app keeps what it writes: the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share) for preferences and the cache folder ($XDG_CACHE_HOME, else ~/.cache) for
// what can be rebuilt; never the folder of the binary, which may be read-only or shared.
// The temporary folder stands in when no home is known.

#include <filesystem>

namespace orv {

// <data home>/orvanta-world/preferences.json
std::filesystem::path PreferencesPath();
// <cache home>/orvanta-world/targets: the tracker's prepared target features.
std::filesystem::path TargetCachePath();
// <cache home>/orvanta-world/orvanta.log: the log of the latest run without --log.
std::filesystem::path RunLogPath();

}  // namespace orv
