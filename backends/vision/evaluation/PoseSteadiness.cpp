/*
 * Measures, in camera frame pixels, how far drawn content strays from the real print. DrawnCorners
 * projects the print's corners through the AR camera, and SteadinessMeter compares such corners
 * with the true ones, both in place and in movement since the previous drawn frame. Frames must be
 * fed in the order shown, with NotDrawn called for gaps, because the meter keeps the last pair of
 * corners.
 */
#include "backends/vision/evaluation/PoseSteadiness.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace orv::vision {

CornerQuad DrawnCorners(const Camera& camera, const Transform& target, Vec2 printMetres, int frameWidth,
                        int frameHeight) {
    const Vec2 half = printMetres * 0.5f;
    // The picture's top runs along the object's +Z, its right along +X.
    const std::array<Vec3, 4> onPrint{Vec3{-half.x, 0, half.y}, Vec3{half.x, 0, half.y}, Vec3{half.x, 0, -half.y},
                                      Vec3{-half.x, 0, -half.y}};
    const Screen& screen = camera.world().screen();
    // A 640x480 frame on a 1920x1080 screen has scale 2.25; its left edge, at screen x 240, gives
    // (240 - 960) / 2.25 + 320 = 0.
    const double scale = static_cast<double>(screen.height) / frameHeight;  // screen pixels per frame pixel
    CornerQuad corners{};
    for (std::size_t c = 0; c < 4; ++c) {
        const Vec3 at = camera.WorldToScreenPoint(target.position() + target.rotation() * onPrint[c]);
        // Screen points run up from the bottom; frame pixels down from the top.
        corners[c] = {static_cast<float>((at.x - 0.5 * screen.width) / scale + 0.5 * frameWidth),
                      static_cast<float>((screen.height - at.y) / scale)};
    }
    return corners;
}

void SteadinessFigures::Add(const SteadinessFigures& other) {
    const int total = frames + other.frames;
    // 10 frames at mean 2 and 30 at mean 4 give 3.5; two empty runs skip the division by zero.
    if (total > 0) meanError = (meanError * frames + other.meanError * other.frames) / total;
    frames = total;
    worstError = std::max(worstError, other.worstError);
    if (other.worstExcess > worstExcess) {
        worstExcess = other.worstExcess;
        worstExcessFrame = other.worstExcessFrame;
    }
    jumps += other.jumps;
}

double SteadinessMeter::Drawn(std::int64_t frame, const CornerQuad& drawn, const CornerQuad& truth) {
    double excess = 0.0;
    for (std::size_t c = 0; c < 4; ++c) {
        const double error = std::hypot(double(drawn[c].x) - truth[c].x, double(drawn[c].y) - truth[c].y);
        errorSum_ += error;
        figures_.worstError = std::max(figures_.worstError, error);
        // The length of the difference between the two moves, not the difference of their lengths:
        // 5 px right against a true 3 px left is 8.
        if (previous_)
            excess = std::max(excess, std::hypot(double(drawn[c].x - previousDrawn_[c].x) - (truth[c].x - previousTruth_[c].x),
                                                 double(drawn[c].y - previousDrawn_[c].y) - (truth[c].y - previousTruth_[c].y)));
    }
    ++figures_.frames;
    // Each frame adds four corner errors to the sum, hence the 4.
    figures_.meanError = errorSum_ / (4.0 * figures_.frames);
    if (excess > figures_.worstExcess) {
        figures_.worstExcess = excess;
        figures_.worstExcessFrame = frame;
    }
    if (excess > jumpBound_) ++figures_.jumps;
    previous_ = true;
    previousDrawn_ = drawn;
    previousTruth_ = truth;
    return excess;
}

}  // namespace orv::vision
