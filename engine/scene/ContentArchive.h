#pragma once
// A content archive: many content files in one, so that a browser fetches and keeps a few
// archives instead of hundreds of files; the browser's file layer unpacks them into the content
// folder, which the app then reads as the desktop reads its own. Layout (little-endian):
//
//   "ORVPACK1"   u32 file count   u32 index bytes   u32 CRC-32 of the index
//   the index: per file  u64 size   u32 CRC-32 of its bytes   u16 path bytes   path (UTF-8)
//   the files' bytes, back to back in index order, up to the archive's end
//
// Every size is checked against the archive's real length, every path as a content path (no
// "..", no absolute path), and every file against its checksum, before anything is written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct ContentArchiveFile {
    std::string path;        // content path, e.g. "Textures/UI/Home.png"
    std::string_view bytes;  // inside the archive it was read from
};

inline constexpr std::size_t kMaxArchiveFiles = 100000;
inline constexpr std::size_t kMaxArchivePathBytes = 1024;

// The files `archive` holds, or nullopt with `why` set (what is wrong and with which file).
std::optional<std::vector<ContentArchiveFile>> ReadContentArchive(std::string_view archive, std::string& why);

// An archive of `files`, in that order.
std::string WriteContentArchive(const std::vector<ContentArchiveFile>& files);

// Writes every file of `archive` under `root`, making folders as needed. A damaged archive
// writes nothing and returns false with `why`; so does a file that cannot be written (the files
// before it stay). Returns the number of files written through `written` when given.
bool UnpackContentArchive(std::string_view archive, const std::filesystem::path& root, std::string& why,
                          std::size_t* written = nullptr);

}  // namespace orv
