#include "backends/vision/ReferencePicture.h"

#include "engine/core/Log.h"

#include <opencv2/imgproc.hpp>

#include <zlib.h>

namespace orv::vision {
namespace {

constexpr int kMinLevelWidth = 64;
constexpr std::size_t kMaxLevels = 6;

// The picture halved per level.
std::vector<cv::Mat> Pyramid(cv::Mat picture) {
    std::vector<cv::Mat> levels{std::move(picture)};
    while (levels.back().cols > kMinLevelWidth && levels.size() < kMaxLevels) {
        cv::Mat down;
        cv::pyrDown(levels.back(), down);
        levels.push_back(down);
    }
    return levels;
}

}  // namespace

ReferencePicture::ReferencePicture(const cv::Mat& gray) : size_(gray.size()) {
    CV_Assert(gray.type() == CV_8UC1);
    const cv::Mat packed = gray.isContinuous() ? gray : gray.clone();
    const uLong raw = static_cast<uLong>(packed.total());
    uLongf bytes = compressBound(raw);
    deflated_.resize(bytes);
    // The fastest level: most of a page is white paper, which any level packs tightly.
    if (compress2(deflated_.data(), &bytes, packed.data, raw, Z_BEST_SPEED) != Z_OK) {
        Log::Error("tracker: a reference picture could not be packed; it is kept unpacked");
        deflated_.clear();
        levels_ = Pyramid(packed.clone());
        return;
    }
    deflated_.resize(bytes);
    deflated_.shrink_to_fit();
}

const std::vector<cv::Mat>& ReferencePicture::Levels() {
    if (!levels_.empty() || deflated_.empty()) return levels_;
    cv::Mat picture(size_, CV_8UC1);
    uLongf bytes = static_cast<uLongf>(picture.total());
    if (uncompress(picture.data, &bytes, deflated_.data(), static_cast<uLong>(deflated_.size())) != Z_OK ||
        bytes != picture.total()) {
        Log::Error("tracker: a reference picture did not unpack");
        return levels_;
    }
    levels_ = Pyramid(picture);
    return levels_;
}

void ReferencePicture::Release() {
    if (!deflated_.empty()) levels_.clear();
}

}  // namespace orv::vision
