/*
 * Applies process-wide OpenCV setup behind a once flag, so later calls leave a program's own
 * cv::setNumThreads in force.
 */
#include "backends/vision/track/OpenCvThreads.h"

#include <opencv2/core.hpp>

#include <mutex>

namespace orv::vision {

void RunOpenCvOnCallingThreads() {
    static std::once_flag once;
    std::call_once(once, [] {
        cv::setNumThreads(1);
        const cv::Mat made = cv::Mat::zeros(1, 1, CV_8U);  // builds the expression singleton
        (void)made;
    });
}

}  // namespace orv::vision
