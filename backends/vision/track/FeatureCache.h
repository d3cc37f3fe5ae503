#pragma once
// Prepared target features kept on disk, so a target is prepared once per picture and settings.
// Files are named by a hash of the picture's pixels and the preparation settings. A file is
// trusted only when its sizes agree with its real length and its checksum holds; a stale,
// truncated, damaged or foreign file is logged, prepared again and rewritten.

#include "backends/vision/track/TargetModel.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::vision {

class FeatureCache {
public:
    explicit FeatureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The model for this picture, from the cache when it holds one, else prepared and stored.
    TargetModel Prepare(const cv::Mat& gray, const TargetModelSettings& settings) const;

    std::filesystem::path FileFor(std::uint64_t key) const;
    static std::uint64_t Key(std::uint64_t imageHash, const TargetModelSettings& settings);

    // A cache file's bytes for `model` (binary descriptors of at most kMaxDescriptorBytes).
    static std::string Serialize(std::uint64_t key, const TargetModel& model);
    // The points and descriptors `bytes` hold for `key` and a picture of `size`, or nullopt
    // with `why` saying what is wrong ("truncated", "damaged: checksum mismatch", ...).
    static std::optional<TargetModel> Parse(std::string_view bytes, std::uint64_t key, cv::Size size,
                                            std::string& why);

    static constexpr int kMaxDescriptorBytes = 512;
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;  // far above a prepared poster (~1 MB)

private:
    std::optional<TargetModel> Load(std::uint64_t key, cv::Size size) const;
    void Store(std::uint64_t key, const TargetModel& model) const;

    std::filesystem::path folder_;
};

}  // namespace orv::vision
