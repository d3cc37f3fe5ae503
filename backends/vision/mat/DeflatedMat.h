#pragma once
// A picture kept deflated in memory and inflated only while it is in use. Pictures of line art
// and of colour maps are mostly one flat value, so they shrink ten- to twentyfold or more.

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

class DeflatedMat {
public:
    DeflatedMat() = default;
    // Packs `picture` (any type); empty() afterwards when it could not be packed.
    explicit DeflatedMat(const cv::Mat& picture);

    // The picture as packed, or an empty Mat when the bytes do not unpack to it.
    cv::Mat Inflate() const;

    bool empty() const { return bytes_.empty(); }
    cv::Size size() const { return size_; }
    std::size_t bytes() const { return bytes_.size(); }

private:
    cv::Size size_;
    int type_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace orv::vision
