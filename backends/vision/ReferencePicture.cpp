/*
 * Keeps a gray picture packed and builds its halved levels on demand. Levels inflates and caches
 * the pyramid; Release frees it, and the next Levels call builds it again. When packing fails, the
 * pyramid made at construction is the only copy, so Release leaves it alone.
 */
#include "backends/vision/ReferencePicture.h"

#include "engine/core/Log.h"

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

constexpr int kMinLevelWidth = 64;
constexpr std::size_t kMaxLevels = 6;

// The picture halved per level.
std::vector<cv::Mat> Pyramid(cv::Mat picture) {
    std::vector<cv::Mat> levels{std::move(picture)};
    // The test looks at the last level, so the smallest can end below 64: a width of 640 gives
    // 640, 320, 160, 80, 40.
    while (levels.back().cols > kMinLevelWidth && levels.size() < kMaxLevels) {
        cv::Mat down;
        cv::pyrDown(levels.back(), down);
        levels.push_back(down);
    }
    return levels;
}

}  // namespace

ReferencePicture::ReferencePicture(const cv::Mat& gray) : size_(gray.size()), deflated_(gray) {
    CV_Assert(gray.type() == CV_8UC1);
    if (deflated_.empty()) {
        Log::Error("tracker: a reference picture could not be packed; it is kept unpacked");
        // Without the clone, level 0 would share the caller's pixels and change with them.
        levels_ = Pyramid(gray.clone());
    }
}

const std::vector<cv::Mat>& ReferencePicture::Levels() {
    if (!levels_.empty() || deflated_.empty()) return levels_;
    cv::Mat picture = deflated_.Inflate();
    if (picture.empty()) {
        Log::Error("tracker: a reference picture did not unpack");
        // Still empty here, so the next call tries to unpack again.
        return levels_;
    }
    levels_ = Pyramid(std::move(picture));
    return levels_;
}

void ReferencePicture::Release() {
    if (!deflated_.empty()) levels_.clear();
}

}  // namespace orv::vision
