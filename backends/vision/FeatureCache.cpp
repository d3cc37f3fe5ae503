/*
 * Saves prepared target models as binary files and reads them back, so that preparation runs only
 * when no usable file exists. Prepare hashes the picture, derives a key from hash and settings,
 * and tries Load; on a miss it prepares the model and hands it to Store. Problems with the files
 * end in a warning at most, and the caller still gets a model.
 */
#include "backends/vision/FeatureCache.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace orv::vision {
namespace {

constexpr char kMagic[4] = {'O', 'R', 'V', 'F'};
constexpr std::uint32_t kVersion = 1;

// Written to disk as raw bytes, so the field order and sizes are the file format: 32 bytes without
// padding. Changing them calls for a new kVersion.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t key;
    std::int32_t width, height;
    std::int32_t count, descriptorBytes;
};

}  // namespace

std::uint64_t FeatureCache::Key(std::uint64_t imageHash, const TargetModelSettings& settings) {
    // Multiplying by an odd constant keeps different settings hashes different. With kVersion
    // mixed in, a new format also gets new file names.
    return imageHash ^ (settings.Hash() * 0x9E3779B97F4A7C15ull) ^ kVersion;
}

std::filesystem::path FeatureCache::FileFor(std::uint64_t key) const {
    char name[32];
    // 16 hex digits, 8 characters of extension and the terminator take 25 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.orvfeat", static_cast<unsigned long long>(key));
    return folder_ / name;
}

TargetModel FeatureCache::Prepare(const cv::Mat& gray, const TargetModelSettings& settings) const {
    const std::uint64_t imageHash = HashImage(gray);
    const std::uint64_t key = Key(imageHash, settings);
    if (std::optional<TargetModel> cached = Load(key, gray.size())) {
        // The file holds neither the image hash nor the search index, so both are restored here.
        cached->imageHash = imageHash;
        IndexTargetModel(*cached);
        return *cached;
    }
    TargetModel model = PrepareTargetModel(gray, settings);
    Store(key, model);
    return model;
}

std::optional<TargetModel> FeatureCache::Load(std::uint64_t key, cv::Size size) const {
    std::ifstream in(FileFor(key), std::ios::binary);
    // A missing file is the ordinary first run and gets no warning.
    if (!in) return std::nullopt;
    Header header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // This has to precede the allocations below: a negative count would turn into a huge size when
    // cast.
    if (!in || std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion || header.key != key ||
        header.width != size.width || header.height != size.height || header.count < 0 ||
        header.descriptorBytes <= 0 || header.descriptorBytes > 512) {
        Log::Warning("feature cache: ignoring unreadable ", FileFor(key).string());
        return std::nullopt;
    }
    TargetModel model;
    model.size = size;
    model.points.resize(static_cast<std::size_t>(header.count));
    model.descriptors.create(header.count, header.descriptorBytes, CV_8U);
    in.read(reinterpret_cast<char*>(model.points.data()),
            static_cast<std::streamsize>(model.points.size() * sizeof(cv::Point2f)));
    if (header.count > 0)
        in.read(reinterpret_cast<char*>(model.descriptors.data),
                static_cast<std::streamsize>(model.descriptors.total()));
    // The length must match exactly, so leftover bytes are refused as well. 900 points with
    // 32-byte descriptors make 32 + 7200 + 28800 = 36032 bytes.
    if (!in || in.peek() != std::char_traits<char>::eof()) {
        Log::Warning("feature cache: ignoring truncated ", FileFor(key).string());
        return std::nullopt;
    }
    return model;
}

void FeatureCache::Store(std::uint64_t key, const TargetModel& model) const {
    // The single write below needs one unbroken block, and total() counts elements, which equal
    // bytes only for this type.
    if (model.descriptors.type() != CV_8U || !model.descriptors.isContinuous()) return;  // binary descriptors only
    std::error_code error;
    // If the folder cannot be made, opening the file fails and the check after the writes reports
    // it.
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path path = FileFor(key);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header{};
        std::memcpy(header.magic, kMagic, 4);
        header.version = kVersion;
        header.key = key;
        header.width = model.size.width;
        header.height = model.size.height;
        header.count = static_cast<std::int32_t>(model.points.size());
        header.descriptorBytes = model.descriptors.cols;
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(model.points.data()),
                  static_cast<std::streamsize>(model.points.size() * sizeof(cv::Point2f)));
        out.write(reinterpret_cast<const char*>(model.descriptors.data),
                  static_cast<std::streamsize>(model.descriptors.total()));
        if (!out) {
            Log::Warning("feature cache: cannot write ", temporary.string());
            return;
        }
    }
    // The stream was closed at the end of the block above. Writing under a temporary name keeps a
    // half-written file away from the name Load opens.
    std::filesystem::rename(temporary, path, error);
    if (error) Log::Warning("feature cache: cannot store ", path.string(), ": ", error.message());
}

}  // namespace orv::vision
