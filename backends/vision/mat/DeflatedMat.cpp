/*
 * Deflates a picture's pixels with zlib and restores them on demand; size and type are kept beside
 * the bytes, as the stream holds neither. A failed packing leaves no bytes, which Inflate answers
 * with an empty Mat.
 */
#include "backends/vision/mat/DeflatedMat.h"

#include <zlib.h>

namespace orv::vision {

DeflatedMat::DeflatedMat(const cv::Mat& picture) : size_(picture.size()), type_(picture.type()) {
    // zlib reads one unbroken block here, so a picture with gaps between its rows is cloned first.
    const cv::Mat packed = picture.isContinuous() ? picture : picture.clone();
    const uLong raw = static_cast<uLong>(packed.total() * packed.elemSize());
    uLongf bytes = compressBound(raw);
    bytes_.resize(bytes);
    // The fastest level: flat areas pack tightly at any level.
    if (compress2(bytes_.data(), &bytes, packed.data, raw, Z_BEST_SPEED) != Z_OK) {
        bytes_.clear();
        return;
    }
    bytes_.resize(bytes);
    bytes_.shrink_to_fit();
}

cv::Mat DeflatedMat::Inflate() const {
    if (bytes_.empty()) return {};
    cv::Mat picture(size_, type_);
    const uLongf expected = static_cast<uLongf>(picture.total() * picture.elemSize());
    // Goes in as the room available and comes back as the count written, so a short result is
    // refused too.
    uLongf bytes = expected;
    if (uncompress(picture.data, &bytes, bytes_.data(), static_cast<uLong>(bytes_.size())) != Z_OK || bytes != expected)
        return {};
    return picture;
}

}  // namespace orv::vision
