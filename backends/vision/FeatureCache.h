#pragma once
// Prepared target features kept on disk, so a target is prepared once per picture and settings.
// Files are named by a hash of the picture's pixels and the preparation settings; a stale,
// truncated or foreign file is ignored (and rewritten), never trusted.

#include "backends/vision/TargetModel.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace orv::vision {

class FeatureCache {
public:
    explicit FeatureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The model for this picture, from the cache when it holds one, else prepared and stored.
    TargetModel Prepare(const cv::Mat& gray, const TargetModelSettings& settings) const;

    std::filesystem::path FileFor(std::uint64_t key) const;
    static std::uint64_t Key(std::uint64_t imageHash, const TargetModelSettings& settings);

private:
    std::optional<TargetModel> Load(std::uint64_t key, cv::Size size) const;
    void Store(std::uint64_t key, const TargetModel& model) const;

    std::filesystem::path folder_;
};

}  // namespace orv::vision
