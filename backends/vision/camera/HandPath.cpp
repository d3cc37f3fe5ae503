/*
 * Gives the camera pose for a frame from a list of keys sorted by frame. At finds the two keys
 * around the frame and blends their poses, or holds the nearest key outside their range. Random
 * fills such a list with a seeded walk, in which distance, tilt and roll drift from the previous
 * key within fixed limits while most other values are drawn afresh.
 */
#include "backends/vision/camera/HandPath.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace orv::vision {
namespace {

double Smooth(double a, double b, double t) {
    const double s = t * t * (3.0 - 2.0 * t);
    return a + (b - a) * s;
}

// A field added to HandPose must be added here too, or it falls back to its default between keys.
// Angles blend as plain numbers: 350 to 10 passes through 180, while 350 to 370 takes the short
// way.
HandPose Blend(const HandPose& a, const HandPose& b, double t) {
    HandPose p;
    p.distance = Smooth(a.distance, b.distance, t);
    p.tilt = Smooth(a.tilt, b.tilt, t);
    p.tiltAxis = Smooth(a.tiltAxis, b.tiltAxis, t);
    p.roll = Smooth(a.roll, b.roll, t);
    p.offsetX = Smooth(a.offsetX, b.offsetX, t);
    p.offsetY = Smooth(a.offsetY, b.offsetY, t);
    p.exposure = Smooth(a.exposure, b.exposure, t);
    p.light = Smooth(a.light, b.light, t);
    p.glare = Smooth(a.glare, b.glare, t);
    p.glareX = Smooth(a.glareX, b.glareX, t);
    p.glareY = Smooth(a.glareY, b.glareY, t);
    p.handCover = Smooth(a.handCover, b.handCover, t);
    p.handSide = Smooth(a.handSide, b.handSide, t);
    p.tremor = Smooth(a.tremor, b.tremor, t);
    p.curl = Smooth(a.curl, b.curl, t);
    p.shutter = Smooth(a.shutter, b.shutter, t);
    p.blurTurn = Smooth(a.blurTurn, b.blurTurn, t);
    p.readout = Smooth(a.readout, b.readout, t);
    return p;
}

}  // namespace

HandPath::HandPath(std::vector<HandKey> keys) : keys_(std::move(keys)) {}

HandPose HandPath::At(int frame) const {
    if (keys_.empty()) return {};
    if (frame <= keys_.front().frame) return keys_.front().pose;
    if (frame >= keys_.back().frame) return keys_.back().pose;
    // The returns above leave a frame strictly between the first and last keys, so next is a real
    // key with another before it. With keys at 0, 40 and 90, frame 60 lies between 40 and 90, and
    // t is 20 / 50 = 0.4.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), frame,
                                       [](int f, const HandKey& key) { return f < key.frame; });
    const HandKey& b = *next;
    const HandKey& a = *(next - 1);
    const double t = static_cast<double>(frame - a.frame) / std::max(1, b.frame - a.frame);
    return Blend(a.pose, b.pose, t);
}

// All draws share one generator, so adding, removing or reordering one changes the rest of the
// path for a given seed.
HandPath HandPath::Random(std::uint32_t seed, int frames, double distanceScale) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };

    std::vector<HandKey> keys;
    HandPose pose;
    pose.distance = uniform(0.7, 1.2);
    int frame = 0;
    // Keys lie 25 to 69 frames apart and the last falls at or before `frames`; At holds its pose
    // for the remainder.
    while (frame <= frames) {
        keys.push_back({frame, pose});
        // Only the stored copy is scaled. The walk goes on in poster distances, so the limits
        // below still fit: a scale of 0.5 stores 0.275 to 0.85 m.
        keys.back().pose.distance *= distanceScale;
        frame += static_cast<int>(uniform(25, 70));

        HandPose next = pose;
        next.distance = std::clamp(pose.distance + uniform(-0.35, 0.35), 0.55, 1.7);
        next.tilt = std::clamp(pose.tilt + uniform(-25, 25), 0.0, 70.0);
        next.tiltAxis = pose.tiltAxis + uniform(-60, 60);
        next.roll = std::clamp(pose.roll + uniform(-30, 30), -60.0, 60.0);
        // An offset of 0.45 puts the centre just inside the frame's edge at 0.5, so a print seen
        // square-on and wider than a tenth of the frame is cut off.
        const bool leaveView = chance(0.12);
        next.offsetX = leaveView ? (chance(0.5) ? 0.45 : -0.45) : uniform(-0.12, 0.12);
        next.offsetY = leaveView ? uniform(-0.2, 0.2) : uniform(-0.1, 0.1);
        // The exposure below divides by the previous key's light, not this one: after a light of
        // 0.4 it lies between 2.125 and the cap of 2.2, even if this key is bright.
        next.light = chance(0.15) ? uniform(0.3, 0.45) : uniform(0.8, 1.1);
        // Auto-exposure chases the light late and overshoots a little.
        next.exposure = std::clamp(1.0 / std::max(0.3, pose.light) * uniform(0.85, 1.15), 0.7, 2.2);
        next.glare = chance(0.15) ? uniform(0.4, 0.9) : 0.0;
        next.glareX = uniform(-0.35, 0.35);
        next.glareY = uniform(-0.3, 0.3);
        next.handCover = chance(0.12) ? uniform(0.3, 1.0) : 0.0;
        next.handSide = uniform(0, 360);
        next.tremor = uniform(0.05, 0.3);
        // curl, shutter, blurTurn and readout are not drawn, so they stay 0 along a random path.
        pose = next;
    }
    return HandPath(std::move(keys));
}

}  // namespace orv::vision
