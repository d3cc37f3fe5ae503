/*
 * Keeps a packed picture and rebuilds its pyramid on demand. Level inflates whatever is absent and
 * Release drops it again, both relying on the packed copy; without one, the levels built by the
 * constructor stay for good.
 */
#include "backends/vision/track/ReferencePicture.h"

#include "engine/diag/Log.h"

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

constexpr int kMinLevelWidth = 64;
constexpr std::size_t kMaxLevels = 6;

// Width 1000 goes 500, 250, 125, 63 and gives 5 levels; width 4000 stops at the cap of 6, 125
// pixels wide.
std::size_t LevelsOf(int width) {
    std::size_t count = 1;
    for (; width > kMinLevelWidth && count < kMaxLevels; ++count) width = (width + 1) / 2;  // as pyrDown halves
    return count;
}

std::vector<cv::Mat> Pyramid(cv::Mat picture, std::size_t count) {
    std::vector<cv::Mat> levels{std::move(picture)};
    while (levels.size() < count) {
        cv::Mat down;
        cv::pyrDown(levels.back(), down);
        levels.push_back(down);
    }
    return levels;
}

}  // namespace

ReferencePicture::ReferencePicture(const cv::Mat& gray)
    : size_(gray.size()), levelCount_(gray.empty() ? 0 : LevelsOf(gray.cols)), deflated_(gray) {
    CV_Assert(gray.type() == CV_8UC1);
    if (deflated_.empty()) {
        Log::Error("tracker: a reference picture could not be packed; it is kept unpacked");
        // The clone keeps these levels independent of the caller's pixel buffer.
        levels_ = Pyramid(gray.clone(), levelCount_);
    }
}

// The reference points into levels_, so Release invalidates it, and asking for a halved level can
// empty a full-size one obtained earlier.
const cv::Mat& ReferencePicture::Level(std::size_t level) {
    static const cv::Mat kNone;
    if (level >= levelCount_) return kNone;
    if (levels_.empty() || (level == 0 && levels_[0].empty())) {
        cv::Mat picture = deflated_.Inflate();
        if (picture.empty()) {
            Log::Error("tracker: a reference picture did not unpack");
            return kNone;
        }
        if (levels_.empty()) levels_ = Pyramid(std::move(picture), levelCount_);
        else levels_[0] = std::move(picture);
    }
    // Level 0 is dropped only when it can be inflated again.
    if (level > 0 && !deflated_.empty()) levels_[0].release();
    return levels_[level];
}

std::size_t ReferencePicture::InflatedBytes() const {
    std::size_t bytes = 0;
    for (const cv::Mat& level : levels_) bytes += level.total() * level.elemSize();
    return bytes;
}

void ReferencePicture::Release() {
    if (!deflated_.empty()) levels_.clear();
}

}  // namespace orv::vision
