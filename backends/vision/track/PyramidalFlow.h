#pragma once
// Pyramidal Lucas-Kanade optical flow on 8-bit grey images: where points of one picture are in
// another. Each point's window is matched coarse to fine, from the smallest level of the two
// pyramids to the full size, by Newton steps on the window's brightness difference, sampled
// bilinearly in 14-bit fixed point.

#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

// A picture halved per level (level 0: the picture), each level with a border as wide as the
// search window (pixels outside a picture that is part of a larger one are read from that one,
// others mirrored), so windows that reach past the edge read real or mirrored pixels.
struct FlowPyramid {
    std::vector<cv::Mat> levels;
    bool IsEmpty() const { return levels.empty(); }
};

// Halves `gray` (CV_8U) up to `maxLevel` times, stopping before a level would be no larger than
// `window` on a side.
FlowPyramid BuildPyramid(const cv::Mat& gray, cv::Size window, int maxLevel);

struct FlowSearch {
    cv::Size window{9, 9};
    int maxLevel = 3;          // at most this many halvings are used (fewer if a pyramid has fewer)
    int maxSteps = 20;         // Newton steps per level
    double minStep = 0.03;     // pixels: a shorter step ends the search on a level
    double minEigen = 1e-4;    // of the window's gradient matrix, per pixel: flatter windows fail
};

// Moves each point of `from` (in `previous`) to where it is in `next`: `to` holds the initial
// guesses and receives the results. `found[i]` is 0 for a point whose window fell outside the
// pictures or was too flat to follow at full size. Both pyramids must have the same level sizes.
void TrackPoints(const FlowPyramid& previous, const FlowPyramid& next, const std::vector<cv::Point2f>& from,
                 std::vector<cv::Point2f>& to, std::vector<unsigned char>& found, const FlowSearch& search);

}  // namespace orv::vision
