/*
 * Turns prepared target models into checksummed binary files and back. A request hashes the
 * picture, mixes that hash with the settings into a key, and looks for the file the key names. A
 * file that passes the checks in Parse replaces the preparation; otherwise the model is prepared,
 * returned and written for next time. Writing and reading share one raw memory layout, so the
 * header struct, the order of the payload and the version number have to change together.
 */
#include "backends/vision/track/FeatureCache.h"

#include "engine/diag/Log.h"
#include "engine/prefs/PrivateFile.h"

#include <zlib.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orv::vision {
namespace {

constexpr char kMagic[4] = {'O', 'R', 'V', 'F'};
// Raise this whenever the layout changes: it enters both the header and the key, so older files
// are no longer looked up under the new names.
constexpr std::uint32_t kVersion = 2;

// The file: this header, `count` points (two floats each), then `count` descriptors of
// `descriptorBytes` each. `checksum` is the CRC-32 of the header up to it and of the rest.
struct Header {
    char magic[4];
    std::uint32_t version;
    // Repeated inside the file so that one copied or renamed to another key's name is rejected.
    std::uint64_t key;
    std::int32_t width, height;
    std::int32_t count, descriptorBytes;
    // A CRC-32 fills only the low half; the 64-bit field ends the struct on its 8-byte alignment
    // without padding.
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40, "the header has no padding");

// The checksum field is left out of its own sum, so the first 32 bytes of the header count, and
// they must be final before this is called.
std::uint64_t Checksum(const Header& header, std::string_view payload) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(&header), offsetof(Header, checksum));
    // zlib takes at most 4 GB per call; cache files are far smaller (kMaxFileBytes).
    crc = crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size()));
    return crc;
}

}  // namespace

std::uint64_t FeatureCache::Key(std::uint64_t imageHash, const TargetModelSettings& settings) {
    // The multiplier is odd, so different settings hashes stay different after the 64-bit wrap,
    // and equal picture and settings hashes do not simply cancel out.
    return imageHash ^ (settings.Hash() * 0x9E3779B97F4A7C15ull) ^ kVersion;
}

std::filesystem::path FeatureCache::FileFor(std::uint64_t key) const {
    // Sixteen hex digits, the eight characters of the extension and the terminator take 25 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.orvfeat", static_cast<unsigned long long>(key));
    return folder_ / name;
}

TargetModel FeatureCache::Prepare(const cv::Mat& gray, const TargetModelSettings& settings) const {
    const std::uint64_t imageHash = HashImage(gray);
    const std::uint64_t key = Key(imageHash, settings);
    if (std::optional<TargetModel> cached = Load(key, gray.size())) {
        // The file holds only the combined key, from which Parse cannot recover the picture's
        // hash.
        cached->imageHash = imageHash;
        return *cached;
    }
    TargetModel model = PrepareTargetModel(gray, settings);
    // A failed write is only logged, so the caller gets its model even when the folder cannot be
    // used.
    Store(key, model);
    return model;
}

std::string FeatureCache::Serialize(std::uint64_t key, const TargetModel& model) {
    const std::size_t pointBytes = model.points.size() * sizeof(cv::Point2f);
    // total() counts elements, which equals bytes only for the single-channel CV_8U matrices Store
    // lets through. With 500 points and 32-byte descriptors the payload is 4000 + 16000 bytes.
    std::string payload(pointBytes + model.descriptors.total(), '\0');
    if (!model.points.empty()) std::memcpy(payload.data(), model.points.data(), pointBytes);
    if (!model.descriptors.empty()) std::memcpy(payload.data() + pointBytes, model.descriptors.data, model.descriptors.total());

    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kVersion;
    header.key = key;
    header.width = model.size.width;
    header.height = model.size.height;
    header.count = static_cast<std::int32_t>(model.points.size());
    header.descriptorBytes = model.descriptors.cols;
    header.checksum = Checksum(header, payload);
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + payload;
}

std::optional<TargetModel> FeatureCache::Parse(std::string_view bytes, std::uint64_t key, cv::Size size,
                                               std::string& why) {
    Header header{};
    if (bytes.size() < sizeof header) {
        why = "truncated";
        return std::nullopt;
    }
    // Copied rather than cast, because a string_view promises no alignment for the header's 64-bit
    // fields.
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion || header.key != key) {
        why = "foreign or from another version";
        return std::nullopt;
    }
    // A negative count must go before the unsigned conversion below, where -1 would become a huge
    // number.
    if (header.width != size.width || header.height != size.height || header.count < 0 ||
        header.descriptorBytes <= 0 || header.descriptorBytes > kMaxDescriptorBytes) {
        why = "damaged: impossible sizes";
        return std::nullopt;
    }
    // Sizes are checked against the real length before anything is allocated.
    const std::string_view payload = bytes.substr(sizeof header);
    // Computed in 64 bits: the largest count times 520 bytes a point would overflow 32. Two points
    // with 32-byte descriptors give 80.
    const std::uint64_t expected =
        static_cast<std::uint64_t>(header.count) * (sizeof(cv::Point2f) + static_cast<std::uint64_t>(header.descriptorBytes));
    if (payload.size() != expected) {
        why = payload.size() < expected ? "truncated" : "damaged: longer than its header says";
        return std::nullopt;
    }
    if (Checksum(header, payload) != header.checksum) {
        why = "damaged: checksum mismatch";
        return std::nullopt;
    }
    TargetModel model;
    model.size = size;
    model.points.resize(static_cast<std::size_t>(header.count));
    const std::size_t pointBytes = model.points.size() * sizeof(cv::Point2f);
    if (header.count > 0) std::memcpy(model.points.data(), payload.data(), pointBytes);
    // A matching checksum shows the bytes are as written, not that the coordinates were finite
    // then.
    for (const cv::Point2f& p : model.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            why = "damaged: a point is not a number";
            return std::nullopt;
        }
    model.descriptors.create(header.count, header.descriptorBytes, CV_8U);
    if (header.count > 0) std::memcpy(model.descriptors.data, payload.data() + pointBytes, model.descriptors.total());
    return model;
}

std::optional<TargetModel> FeatureCache::Load(std::uint64_t key, cv::Size size) const {
    const std::filesystem::path path = FileFor(key);
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;  // not prepared yet
    std::string why;
    std::optional<TargetModel> model;
    // Tested on the size alone, before the file is read into memory.
    if (length > kMaxFileBytes) {
        why = "damaged: too large";
    } else {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.is_open()) why = "unreadable";
        else model = Parse(bytes, key, size, why);
    }
    if (!model) Log::Warning("feature cache: ignoring ", path.string(), " (", why, "); preparing the target again");
    return model;
}

void FeatureCache::Store(std::uint64_t key, const TargetModel& model) const {
    // Serialize copies the descriptors in one block, so they must be continuous; wider rows would
    // be refused by Parse on every load.
    if (model.descriptors.type() != CV_8U || !model.descriptors.isContinuous() ||
        model.descriptors.cols > kMaxDescriptorBytes)
        return;  // binary descriptors only
    std::string why;
    // The folder has to exist first; if making it fails, the model is not serialized at all.
    if (!MakePrivateFolder(folder_, why) || !ReplaceFile(FileFor(key), Serialize(key, model), Durability::Cached, why))
        Log::Warning("feature cache: not stored: ", why);
}

}  // namespace orv::vision
