#pragma once
// Mesa's drivers keep compiled shaders in a disk cache whose index they map into memory: on a
// disk that is full, a write to that mapping ends the program with SIGBUS. Before a GL context
// is made, the cache's folder is checked, and the cache is switched off when it cannot be
// written or has too little room left.

#include <cstdint>
#include <filesystem>

namespace orv {

// Room a shader cache needs to start: its index (about 1.3 MB) and the first shaders.
inline constexpr std::uintmax_t kShaderCacheRoomBytes = 64u << 20;

// The folder Mesa keeps its shader cache in: $MESA_SHADER_CACHE_DIR/mesa_shader_cache, else
// $XDG_CACHE_HOME/mesa_shader_cache, else ~/.cache/mesa_shader_cache; empty when none is known.
std::filesystem::path ShaderCacheFolder();

// Whether files can be made in `folder` (or, while it does not exist, in the nearest folder
// above it that does) on a disk with at least `room` bytes free.
bool FolderHasRoom(const std::filesystem::path& folder, std::uintmax_t room);

// Switches the shader cache off (MESA_SHADER_CACHE_DISABLE), with one logged line, when its
// folder has no room; a cache the user already switched off is left alone. Call before the
// first GL context is made.
void KeepShaderCacheOffFullDisks();

}  // namespace orv
