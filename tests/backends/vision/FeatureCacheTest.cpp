// The feature cache: a second preparation reads the file; a damaged file is ignored and rewritten.

#include "backends/vision/FeatureCache.h"
#include "backends/vision/TestPattern.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>

namespace orv::vision {
namespace {

constexpr std::streamoff kFirstPointOffset = 32;  // after the file's header

bool SameFeatures(const TargetModel& a, const TargetModel& b) {
    return a.points == b.points && a.descriptors.size() == b.descriptors.size() &&
           cv::norm(a.descriptors, b.descriptors, cv::NORM_L1) == 0.0;
}

TEST(FeatureCacheTest, StoresOnceReadsBackAndIgnoresDamagedFiles) {
    Log::SetEcho(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvanta-feature-cache-test";
    std::filesystem::remove_all(folder);
    cv::Mat gray;
    cv::cvtColor(MakePosterStandIn(4, {480, 340}), gray, cv::COLOR_BGR2GRAY);
    TargetModelSettings settings;
    settings.workingWidth = 480;
    const FeatureCache cache(folder);

    const TargetModel prepared = cache.Prepare(gray, settings);
    const std::filesystem::path file = cache.FileFor(FeatureCache::Key(HashImage(gray), settings));
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_GT(prepared.points.size(), 100u);
    const auto fullSize = std::filesystem::file_size(file);

    // An edited point in the file shows up in the model: the file is read, not recomputed.
    const float edited = prepared.points[0].x + 3.5f;
    {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(kFirstPointOffset);
        io.write(reinterpret_cast<const char*>(&edited), sizeof edited);
    }
    const TargetModel loaded = cache.Prepare(gray, settings);
    EXPECT_EQ(loaded.points[0].x, edited);
    EXPECT_EQ(loaded.points.size(), prepared.points.size());
    EXPECT_TRUE(loaded.index) << "a loaded model is ready to match";

    std::filesystem::resize_file(file, fullSize / 2);
    Log::Clear();
    const TargetModel afterDamage = cache.Prepare(gray, settings);
    EXPECT_TRUE(SameFeatures(prepared, afterDamage));
    EXPECT_TRUE(Log::Contains("truncated"));
    EXPECT_EQ(std::filesystem::file_size(file), fullSize) << "the damaged file is rewritten";

    settings.featuresPerView += 10;
    EXPECT_NE(cache.FileFor(FeatureCache::Key(HashImage(gray), settings)), file) << "settings are part of the key";
    std::filesystem::remove_all(folder);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace orv::vision
