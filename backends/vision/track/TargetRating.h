#pragma once
// How well a picture will work as a tracking target, 0 (never) to 100 (excellent), with hints
// a person drawing it can act on.

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

struct TargetRating {
    int score = 0;
    int features = 0;       // on the picture at 640 px wide
    double spread = 0.0;    // share of a 9x9 grid's cells with enough features
    double unique = 0.0;    // share of features unlike any other spot's
    double contrast = 0.0;  // 0..1
    std::vector<std::string> hints;
};

TargetRating RateTarget(const cv::Mat& picture);

}  // namespace orv::vision
