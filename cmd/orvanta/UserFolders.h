#pragma once
// Where the app keeps what it writes: the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share) for preferences and the cache folder ($XDG_CACHE_HOME, else ~/.cache) for
// what can be rebuilt; never the folder of the binary, which may be read-only or shared.
// Without $HOME the home folder of the user's account stands in; a shared folder such as the
// temporary folder never does. Relative XDG values are ignored, as the XDG rules ask.

#include <filesystem>

namespace orv {

// <data home>/orvanta-world/preferences.json, or empty (logged) when the user has no home
// folder: the preferences then live in memory only.
std::filesystem::path PreferencesPath();
// <cache home>/orvanta-world/targets: the tracker's prepared target features; empty (logged)
// when the user has no home folder: targets are then prepared at every start.
std::filesystem::path TargetCachePath();
// <cache home>/orvanta-world/orvanta.log: the log of the latest run without --log; empty
// (logged) when the user has no home folder.
std::filesystem::path RunLogPath();

}  // namespace orv
