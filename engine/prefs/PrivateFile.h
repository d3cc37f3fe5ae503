#pragma once
// Folders and files only this user can read or replace, for what the app writes: preferences
// and caches. Nothing here follows a symbolic link or reuses a file it did not create.

#include <filesystem>
#include <string>
#include <string_view>

namespace orv {

// Creates `folder` and any missing parents with mode 0700. The folder itself must then be a
// real directory (not a link), owned by this user and writable by no one else; its mode is
// narrowed to 0700. False with `why` set otherwise. An empty path (the working folder) passes.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string& why);

enum class Durability { Flushed, Cached };

// Replaces `file` with `data` atomically: the bytes go to a new temporary file beside it
// (created exclusively, never through a link nor into a file that exists, mode 0600), which is
// renamed over `file`. Messages name `file`, so a repeated failure logs the same line.
// Flushed: the data and the rename reach the disk before it returns. False with `why` set
// (the temporary file is removed) when anything fails; `file` is then unchanged.
bool ReplaceFile(const std::filesystem::path& file, std::string_view data, Durability durability, std::string& why);

}  // namespace orv
