/*
 * Packs files into one byte string and reads them back, where reading is all or nothing. It checks
 * the header, then the checksummed index, then walks index entries and file data in step,
 * consuming both from the front until nothing may be left. The bytes returned are views into the
 * caller's archive, which must outlive them; paths are copied. Unpacking starts to write only
 * after the whole archive has been read successfully. Failures leave a reason in `why`, counting
 * files from 1.
 */
#include "engine/scene/ContentArchive.h"

#include <fstream>
#include <set>
#include <system_error>

#include <zlib.h>

#include "engine/scene/ContentPath.h"

namespace orv {
namespace {

constexpr std::string_view kMagic = "ORVPACK1";
// The 8-byte magic plus three u32 fields make 20 bytes; each index entry has 14 bytes before its
// path.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4;
constexpr std::size_t kEntryFixedBytes = 8 + 4 + 2;

std::uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GB a call; a content file is far smaller, an archive may not be.
    while (!bytes.empty()) {
        // A piece of at most 1 GiB fits zlib's uInt length; the running crc carries over, so
        // splitting does not change the result.
        const std::size_t piece = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
        bytes.remove_prefix(piece);
    }
    return static_cast<std::uint32_t>(crc);
}

// Reads little-endian integers from the front of a view, refusing to run past its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    // Builds the value byte by byte, so the host's byte order does not matter: 0x34 0x12 read as a
    // u16 gives 0x1234. With too few bytes left, nothing is consumed and value keeps what it had.
    template <typename T>
    bool Take(T& value) {
        if (rest_.size() < sizeof(T)) return false;
        value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(rest_[i])) << (8 * i));
        rest_.remove_prefix(sizeof(T));
        return true;
    }
    bool Take(std::size_t count, std::string_view& bytes) {
        if (rest_.size() < count) return false;
        bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return true;
    }
    std::size_t left() const { return rest_.size(); }

private:
    std::string_view rest_;
};

// Counterpart of Reader::Take, lowest byte first: a u16 of 0x1234 appends 0x34, then 0x12.
template <typename T>
void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Numbered(std::size_t index, std::string_view path) {
    return "file " + std::to_string(index + 1) + (path.empty() ? "" : " ('" + std::string(path) + "')");
}

}  // namespace

std::optional<std::vector<ContentArchiveFile>> ReadContentArchive(std::string_view archive, std::string& why) {
    // The comma expression sets `why` and then returns nullopt; the refusals below use the same
    // form.
    if (archive.size() < kHeaderBytes || archive.substr(0, kMagic.size()) != kMagic)
        return why = "it is not a content archive (no 'ORVPACK1' header)", std::nullopt;
    Reader header(archive.substr(kMagic.size(), kHeaderBytes - kMagic.size()));
    std::uint32_t count = 0, indexBytes = 0, indexCrc = 0;
    // The three results need no test: the view is exactly 12 bytes, three u32 values.
    header.Take(count);
    header.Take(indexBytes);
    header.Take(indexCrc);
    // Bounds the reserve() below before memory is set aside for a count read from the archive.
    if (count > kMaxArchiveFiles)
        return why = "it names " + std::to_string(count) + " files, more than the " + std::to_string(kMaxArchiveFiles) +
                     " an archive may hold", std::nullopt;
    // Subtracting cannot wrap, as the size is already known to be at least kHeaderBytes; adding to
    // indexBytes could where size_t has 32 bits.
    if (indexBytes > archive.size() - kHeaderBytes)
        return why = "its index of " + std::to_string(indexBytes) + " bytes runs past the archive's end (" +
                     std::to_string(archive.size()) + " bytes): the archive is cut short", std::nullopt;
    const std::string_view index = archive.substr(kHeaderBytes, indexBytes);
    if (Crc32(index) != indexCrc) return why = "its index is damaged (checksum mismatch)", std::nullopt;

    Reader entries(index);
    std::string_view data = archive.substr(kHeaderBytes + indexBytes);
    std::vector<ContentArchiveFile> files;
    files.reserve(count);
    // Holds views into the index, which stay valid while files grows.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        std::uint16_t pathBytes = 0;
        std::string_view path;
        if (!entries.Take(size) || !entries.Take(crc) || !entries.Take(pathBytes) || !entries.Take(pathBytes, path))
            return why = "its index ends inside the entry of " + Numbered(i, {}), std::nullopt;
        std::string pathWhy;
        // The length test comes first, so an empty pathWhy means the path was too long; the
        // message then shows just its beginning.
        if (pathBytes > kMaxArchivePathBytes || !IsContentPathForm(path, pathWhy))
            return why = Numbered(i, path.substr(0, kMaxArchivePathBytes)) + " has no valid content path: " +
                         (pathWhy.empty() ? "it is too long" : pathWhy), std::nullopt;
        if (!seen.insert(path).second) return why = Numbered(i, path) + " comes twice", std::nullopt;
        // Tested before substr(), which would quietly return a shorter range instead of failing.
        if (size > data.size())
            return why = Numbered(i, path) + " of " + std::to_string(size) + " bytes runs past the archive's end (" +
                         std::to_string(data.size()) + " bytes left): the archive is cut short", std::nullopt;
        const std::string_view bytes = data.substr(0, size);
        if (Crc32(bytes) != crc) return why = Numbered(i, path) + " is damaged (checksum mismatch)", std::nullopt;
        files.push_back({std::string(path), bytes});
        data.remove_prefix(size);
    }
    if (entries.left() != 0)
        return why = "its index holds " + std::to_string(entries.left()) + " bytes past its last file", std::nullopt;
    // With 30 bytes of data and files of 10 and 20, data shrinks to 20 and then to 0; a single
    // extra byte is refused here.
    if (!data.empty())
        return why = std::to_string(data.size()) + " bytes follow the last file: the archive is not what its index says",
               std::nullopt;
    return files;
}

// One 3-byte file named a.txt gives a 19-byte index (14 + 5) and 20 + 19 + 3 = 42 bytes in all.
// The caller supplies distinct, valid paths within the limits, or ReadContentArchive() refuses the
// result.
std::string WriteContentArchive(const std::vector<ContentArchiveFile>& files) {
    std::string index;
    std::size_t dataBytes = 0;
    for (const ContentArchiveFile& file : files) {
        Put<std::uint64_t>(index, file.bytes.size());
        Put<std::uint32_t>(index, Crc32(file.bytes));
        Put<std::uint16_t>(index, static_cast<std::uint16_t>(file.path.size()));
        index += file.path;
        dataBytes += file.bytes.size();
    }
    std::string out(kMagic);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(files.size()));
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(index.size()));
    Put<std::uint32_t>(out, Crc32(index));
    out.reserve(out.size() + index.size() + dataBytes);
    out += index;
    for (const ContentArchiveFile& file : files) out += file.bytes;
    return out;
}

bool UnpackContentArchive(std::string_view archive, const std::filesystem::path& root, std::string& why,
                          std::size_t* written) {
    // Reset first, so a refused archive reports 0; a file counts once it has been flushed.
    if (written) *written = 0;
    const auto files = ReadContentArchive(archive, why);
    if (!files) return false;
    for (std::size_t i = 0; i < files->size(); ++i) {
        const ContentArchiveFile& file = (*files)[i];
        std::string pathWhy;
        const auto target = ResolveContentPath(root, file.path, pathWhy);
        if (!target) return why = Numbered(i, file.path) + " cannot be written: " + pathWhy, false;
        std::error_code error;
        std::filesystem::create_directories(target->parent_path(), error);
        std::ofstream out(*target, std::ios::binary | std::ios::trunc);
        // flush() brings out buffered write errors while they can still be reported. Folder
        // failures are read from error, because create_directories also returns false when the
        // folder already exists.
        if (error || !out || !out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size())) ||
            !out.flush())
            return why = Numbered(i, file.path) + " cannot be written to " + target->string(), false;
        if (written) ++*written;
    }
    return true;
}

}  // namespace orv
