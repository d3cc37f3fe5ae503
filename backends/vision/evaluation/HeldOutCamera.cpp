/*
 * Renders a scripted clip of a flat print frame by frame, together with the truth about where the
 * print lies. The constructor prepares picture pyramids, occluder textures and intrinsics; Read
 * then drives the rest. It averages sharp renders over the time each row is exposed, fills the
 * truth from the same pose functions that place the picture, and finishes with blur, colour and
 * noise. Poses, light and occluders are functions of time alone, and noise depends on the seed and
 * frame index, so a clip repeats exactly. Only Read changes state, and it hands out frames
 * strictly in order.
 */
#include "backends/vision/evaluation/HeldOutCamera.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace orv::vision {
namespace {

constexpr double kDeg = CV_PI / 180.0;
constexpr double kTau = 2.0 * CV_PI;
constexpr int kMaxSamples = 40;        // sharp renders one frame may integrate
constexpr double kSamplePixels = 1.2;  // the scene moves at most this far between two of them

// The axis must have unit length: Rodrigues reads the vector's length as the angle in radians, so
// a longer axis would turn further than asked.
cv::Matx33d Turn(cv::Vec3d axis, double degrees) {
    cv::Matx33d r;
    cv::Rodrigues(axis * (degrees * kDeg), r);
    return r;
}

cv::Point2d Apply(const cv::Matx33d& h, cv::Point2d p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1.0);
    return {q[0] / q[2], q[1] / q[2]};
}

double Lerp(double a, double b, double w) { return a + (b - a) * w; }

// Starts from b, so whatever is not mixed below, such as the frequencies and the phase, is b's at
// every w, even at 0. A frequency multiplies the time, so mixing it would make the swings race
// during the blend. Angles mix as plain numbers: 350 to 10 passes through 180.
HeldOutMotion Blend(const HeldOutMotion& a, const HeldOutMotion& b, double w) {
    HeldOutMotion m = b;
    m.distance = Lerp(a.distance, b.distance, w);
    m.tilt = Lerp(a.tilt, b.tilt, w);
    m.tiltAxis = Lerp(a.tiltAxis, b.tiltAxis, w);
    m.roll = Lerp(a.roll, b.roll, w);
    m.offsetX = Lerp(a.offsetX, b.offsetX, w);
    m.offsetY = Lerp(a.offsetY, b.offsetY, w);
    m.wanderX = Lerp(a.wanderX, b.wanderX, w);
    m.wanderY = Lerp(a.wanderY, b.wanderY, w);
    m.arcRadius = Lerp(a.arcRadius, b.arcRadius, w);
    m.rollSwing = Lerp(a.rollSwing, b.rollSwing, w);
    m.distanceSwing = Lerp(a.distanceSwing, b.distanceSwing, w);
    m.shake = Lerp(a.shake, b.shake, w);
    return m;
}

// Pyramid of a picture, halved while it is wider than 64 pixels.
std::vector<cv::Mat> Halvings(const cv::Mat& picture) {
    // Level 0 shares the picture's pixels instead of copying them. A picture 1000 wide gives
    // widths 1000, 500, 250, 125 and 63; the count stops at 7 levels.
    std::vector<cv::Mat> levels{picture};
    while (levels.back().cols > 64 && levels.size() < 7) {
        cv::Mat down;
        cv::pyrDown(levels.back(), down);
        levels.push_back(down);
    }
    return levels;
}

// The level whose pixels are at least one frame pixel when `h` maps level-0 pixels of a
// picture of `size` into the frame.
int LevelFor(const cv::Matx33d& h, cv::Size size, int levels) {
    std::vector<cv::Point2f> quad;
    for (cv::Point2d p : {cv::Point2d(0, 0), {double(size.width), 0}, {double(size.width), double(size.height)},
                          {0, double(size.height)}}) {
        const cv::Point2d q = Apply(h, p);
        quad.emplace_back(static_cast<float>(q.x), static_cast<float>(q.y));
    }
    // Frame pixels per picture pixel, averaged over the quad by its area. At 0.2 a level 2 pixel
    // covers 0.8 of a frame pixel and a level 3 pixel would cover 1.6, so level 2 is taken:
    // shrinking stays free of aliasing without going soft.
    const double scale = std::sqrt(std::abs(cv::contourArea(quad)) / size.area());
    int level = 0;
    while (level + 1 < levels && scale * (1 << (level + 1)) <= 1.0) ++level;
    return level;
}

// The weights sum to 1, so blurring keeps the brightness. The kernel is sized by the radius
// rounded up and the circle by the nearest integer: 2.3 gives a 7x7 kernel with a circle of radius
// 2.
cv::Mat Disc(double radius) {
    const int r = static_cast<int>(std::ceil(radius));
    cv::Mat disc = cv::Mat::zeros(2 * r + 1, 2 * r + 1, CV_32F);
    cv::circle(disc, {r, r}, std::max(1, cvRound(radius)), 1.0, -1, cv::LINE_AA);
    return disc / cv::sum(disc)[0];
}

}  // namespace

HeldOutCamera::HeldOutCamera(HeldOutScene scene) : scene_(std::move(scene)) {
    // An empty print or a wall index outside the photos leaves its pyramid empty, and the later
    // steps test for that to skip the layer.
    if (!scene_.print.empty()) printLevels_ = Halvings(scene_.print);
    if (scene_.wall >= 0 && scene_.wall < static_cast<int>(scene_.photos.size()))
        wallLevels_ = Halvings(scene_.photos[static_cast<std::size_t>(scene_.wall)]);
    const double f = 0.9 * std::max(scene_.frameSize.width, scene_.frameSize.height);  // a phone's ~60 degrees
    intrinsics_ = cv::Matx33d(f, 0, 0.5 * scene_.frameSize.width, 0, f, 0.5 * scene_.frameSize.height, 0, 0, 1);
    // One generator serves the occluders in turn, so inserting one without a photo changes the
    // look of those after it.
    cv::RNG rng(scene_.seed * 7919u + 17u);
    for (const HeldOutOccluder& o : scene_.occluders) {
        cv::Mat texture;
        if (o.photo >= 0 && o.photo < static_cast<int>(scene_.photos.size())) {
            cv::resize(scene_.photos[static_cast<std::size_t>(o.photo)], texture, scene_.frameSize, 0, 0, cv::INTER_AREA);
        } else {
            // Skin or cloth: its colour under soft light, brighter towards one side, with pores.
            cv::Mat shade(scene_.frameSize / 16 + cv::Size(1, 1), CV_32F);
            // A coarse grid, 41x31 for a 640x480 frame, enlarged smoothly gives the soft light;
            // the grain added afterwards stays sharp because it is drawn at full size.
            rng.fill(shade, cv::RNG::UNIFORM, 0.8, 1.1);
            cv::resize(shade, shade, scene_.frameSize, 0, 0, cv::INTER_CUBIC);
            cv::Mat grain(scene_.frameSize, CV_32F);
            rng.fill(grain, cv::RNG::NORMAL, 0.0, 0.03);
            shade += grain;
            std::vector<cv::Mat> channels;
            for (int c = 0; c < 3; ++c) channels.push_back(shade * o.colour[c]);
            cv::merge(channels, texture);
            texture.convertTo(texture, CV_8UC3);
        }
        // Each occluder adds exactly one texture, because RenderSharp looks both up by the same
        // index.
        textures_.push_back(texture);
    }
}

HeldOutMotion HeldOutCamera::MotionAt(double t) const {
    if (scene_.leadInFrames <= 0) return scene_.motion;
    const double frame = t * scene_.fps;
    // The lead motion holds until the blend begins and the condition's motion is complete at the
    // lead-in's end. With 20 lead-in and 8 blend frames, w is 0 at frame 12, 0.5 at 16 and 1 at
    // 20; the cubic then makes it start and stop gently.
    const double w = std::clamp((frame - (scene_.leadInFrames - scene_.blendFrames)) / std::max(1, scene_.blendFrames),
                                0.0, 1.0);
    return Blend(scene_.leadMotion, scene_.motion, w * w * (3 - 2 * w));
}

// Maps metres on the print's plane, origin at the print's centre, to homogeneous pixels. The third
// component is the depth in metres, which RenderSharp relies on to reject points too near the
// camera.
cv::Matx33d HeldOutCamera::MetresToFrame(const HeldOutMotion& m, double t) const {
    const double ph = m.phase;
    const double aspect = static_cast<double>(scene_.frameSize.height) / scene_.frameSize.width;
    // Offsets are fractions of the frame: 0.1 moves the centre 64 pixels in a 640 wide frame at
    // any distance. The aspect factor keeps the arc round in pixels: radius 0.1 at 640x480 is 48
    // both ways.
    const double ox = m.offsetX + m.wanderX * std::sin(kTau * m.wanderHz * t + ph) +
                      m.arcRadius * aspect * std::cos(kTau * m.arcHz * t + ph);
    const double oy = m.offsetY + m.wanderY * std::sin(kTau * m.wanderHz * 0.77 * t + 2 * ph) +
                      m.arcRadius * std::sin(kTau * m.arcHz * t + ph);
    const double roll = m.roll + m.rollSwing * std::sin(kTau * m.rollHz * t + ph);
    const double distance = m.distance * (1.0 + m.distanceSwing * std::sin(kTau * m.distanceHz * t + 3 * ph));
    // Two sines of unrelated speed look like tremor and peak at 1.5 times the shake, in degrees.
    // They turn the camera after the scene is placed, so wall and print shift together.
    const double sx = m.shake * (std::sin(kTau * m.shakeHz * t + ph) + 0.5 * std::sin(kTau * 2.3 * m.shakeHz * t + 3 * ph));
    const double sy = m.shake * (std::sin(kTau * 0.8 * m.shakeHz * t + 2 * ph) + 0.5 * std::sin(kTau * 1.9 * m.shakeHz * t));

    const cv::Vec3d axis(std::cos(m.tiltAxis * kDeg), std::sin(m.tiltAxis * kDeg), 0.0);
    const cv::Matx33d r = Turn({0, 0, 1}, roll) * Turn(axis, m.tilt);
    const cv::Vec3d c(ox * scene_.frameSize.width / intrinsics_(0, 0) * distance,
                      oy * scene_.frameSize.height / intrinsics_(1, 1) * distance, distance);
    // Points on the plane have z = 0, so the rotation's third column drops out and the translation
    // takes its place, giving a 3x3 homography.
    const cv::Matx33d placed(r(0, 0), r(0, 1), c[0], r(1, 0), r(1, 1), c[1], r(2, 0), r(2, 1), c[2]);
    return intrinsics_ * Turn({1, 0, 0}, sx) * Turn({0, 1, 0}, sy) * placed;
}

// Needs a non-empty print, as it divides by the width. A print 1000 pixels and 0.2 m wide has
// 0.0002 m per pixel, which puts column 0 at -0.1 m.
cv::Matx33d HeldOutCamera::PrintToFrame(const HeldOutMotion& m, double t) const {
    const double w = scene_.print.cols, h = scene_.print.rows, mpp = scene_.printWidthMetres / w;
    return MetresToFrame(m, t) * cv::Matx33d(mpp, 0, -0.5 * w * mpp, 0, mpp, -0.5 * h * mpp, 0, 0, 1);
}

double HeldOutCamera::Exposure(double t) const {
    // The room's light steps; the auto exposure follows 1/light with a lag (and so first
    // overshoots or undershoots), never reaching past a gain of 4.
    double light = scene_.optics.light, gain = 1.0 / light, since = 0.0;
    // The steps must be sorted by time, since the loop stops at the first one still to come. Each
    // pass lets the gain settle under the old light up to the step, then switches the light.
    for (const auto& [when, level] : scene_.optics.lightSteps) {
        if (when > t) break;
        gain = 1.0 / light + (gain - 1.0 / light) * std::exp(-(when - since) / scene_.optics.exposureLag);
        light = level;
        since = when;
    }
    // When light falls from 1 to 0.5, the result drops to 0.5 at once; one lag later the gain is
    // 1.63 and the result 0.82. The lag must be above zero.
    gain = 1.0 / light + (gain - 1.0 / light) * std::exp(-(t - since) / scene_.optics.exposureLag);
    // A steady light of 0.2 would need a gain of 5, so the cap leaves the picture at 0.8.
    return std::min(4.0, gain) * light;
}

// Starts at the picture's origin and goes along its top edge first; this order is also the
// truth's. Corners may fall outside the frame, and callers check first that there is a print.
std::array<cv::Point2f, 4> HeldOutCamera::Corners(double t) const {
    const cv::Matx33d h = PrintToFrame(MotionAt(t), t);
    const double w = scene_.print.cols, hh = scene_.print.rows;
    std::array<cv::Point2f, 4> out;
    const cv::Point2d corners[] = {{0, 0}, {w, 0}, {w, hh}, {0, hh}};
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d p = Apply(h, corners[i]);
        out[i] = {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    return out;
}

// Paints from back to front: background, wall, print, occluders. Later layers overwrite earlier
// ones, so the order decides what hides what.
void HeldOutCamera::RenderSharp(double t, cv::Mat& image, cv::Mat* printMask, cv::Mat* hidden) const {
    const cv::Size size = scene_.frameSize;
    const HeldOutMotion m = MotionAt(t);
    const cv::Matx33d metres = MetresToFrame(m, t);
    image = cv::Mat(size, CV_8UC3, cv::Scalar(90, 100, 110));
    if (!wallLevels_.empty()) {
        const cv::Mat& photo = wallLevels_[0];
        const double mpp = scene_.wallWidthMetres / photo.cols;
        // The wall uses the print's own plane and centre, so the two move without parallax.
        const cv::Matx33d wall = metres * cv::Matx33d(mpp, 0, -0.5 * photo.cols * mpp, 0, mpp, -0.5 * photo.rows * mpp, 0, 0, 1);
        const int level = LevelFor(wall, photo.size(), static_cast<int>(wallLevels_.size()));
        // The matrix expects level 0 pixels, so those of the chosen level are scaled up first: at
        // level 2, pixel 10 stands for 40.
        const double up = 1 << level;
        cv::warpPerspective(wallLevels_[static_cast<std::size_t>(level)], image,
                            cv::Mat(wall * cv::Matx33d(up, 0, 0, 0, up, 0, 0, 0, 1)), size, cv::INTER_LINEAR,
                            cv::BORDER_REFLECT);
    }
    if (!printLevels_.empty()) {
        const cv::Matx33d h = PrintToFrame(m, t);
        const int level = LevelFor(h, scene_.print.size(), static_cast<int>(printLevels_.size()));
        const double up = 1 << level;
        // The transparent border keeps the wall wherever the print does not reach, which needs the
        // image to be allocated at full size already.
        cv::warpPerspective(printLevels_[static_cast<std::size_t>(level)], image,
                            cv::Mat(h * cv::Matx33d(up, 0, 0, 0, up, 0, 0, 0, 1)), size, cv::INTER_LINEAR,
                            cv::BORDER_TRANSPARENT);
        if (printMask) {
            *printMask = cv::Mat::zeros(size, CV_8U);
            std::vector<cv::Point> quad;
            // Coordinates carry 4 fractional bits, matching the shift in the fill: 10.5 becomes
            // 168.
            for (const cv::Point2f& p : Corners(t)) quad.emplace_back(cvRound(p.x * 16), cvRound(p.y * 16));
            cv::fillConvexPoly(*printMask, quad, 255, cv::LINE_8, 4);
        }
    }
    if (hidden) *hidden = cv::Mat::zeros(size, CV_8U);
    for (std::size_t i = 0; i < scene_.occluders.size(); ++i) {
        const HeldOutOccluder& o = scene_.occluders[i];
        // The slide in takes the half second before enterSeconds: for 2.0 it starts at 1.5, is
        // halfway at 1.75 and ends at 2.0.
        const double arrive = std::clamp((t - o.enterSeconds + 0.5) / 0.5, 0.0, 1.0);
        const cv::Point2d shift = o.velocity * t + o.swing * std::sin(kTau * o.swingHz * t) +
                                  o.enterFrom * (1.0 - arrive * arrive * (3 - 2 * arrive));
        cv::Mat mask = cv::Mat::zeros(size, CV_8U);
        // Each part must be convex for this fill; a concave shape has to be split into several
        // parts, which join in one mask.
        for (const std::vector<cv::Point2d>& part : o.parts) {
            std::vector<cv::Point> pixels;
            bool inFront = true;
            for (const cv::Point2d& p : part) {
                cv::Point2d q;
                if (o.onPrint) {
                    const cv::Vec3d v = metres * cv::Vec3d(p.x + shift.x, p.y + shift.y, 1.0);
                    // One corner nearer than 5 cm drops the whole part, since dividing by a tiny
                    // or negative depth would throw the polygon across the frame.
                    inFront = inFront && v[2] > 0.05;
                    q = {v[0] / v[2], v[1] / v[2]};
                } else {
                    q = {(0.5 + p.x + shift.x) * size.width, (0.5 + p.y + shift.y) * size.height};
                }
                // The clamp keeps far-off corners within the integer range after scaling by 16.
                pixels.emplace_back(cvRound(std::clamp(q.x, -1e5, 1e5) * 16), cvRound(std::clamp(q.y, -1e5, 1e5) * 16));
            }
            if (inFront) cv::fillConvexPoly(mask, pixels, 255, cv::LINE_AA, 4);
        }
        const cv::Mat& texture = textures_[i];
        if (o.photo >= 0 && !o.onPrint) {
            // The cut-out carries its part of the photograph along.
            cv::Mat moved;
            const cv::Matx23d move(1, 0, shift.x * size.width, 0, 1, shift.y * size.height);
            cv::warpAffine(texture, moved, move, size, cv::INTER_LINEAR, cv::BORDER_REFLECT);
            moved.copyTo(image, mask);
        } else {
            // The texture stays fixed to the frame here and the moving shape acts as a window onto
            // it.
            texture.copyTo(image, mask);
        }
        if (hidden) *hidden |= mask;
    }
}

// At the clip's end the frame and the truth are left as they were.
bool HeldOutCamera::Read(CameraFrame& frame) {
    if (next_ >= scene_.frameCount) return false;
    const int index = next_++;
    const cv::Size size = scene_.frameSize;
    const double T = 1.0 / scene_.fps, t0 = index * T;
    const HeldOutOptics& o = scene_.optics;
    // Both are fractions of the frame period. The lower limit on the shutter gives every row some
    // exposure and keeps the division by it below finite.
    const double shutter = std::clamp(o.shutter, 0.01, 1.0) * T, readout = std::clamp(o.readout, 0.0, 1.0) * T;
    const double span = shutter + readout;

    // How many sharp renders: enough that the scene moves about a pixel between two, and that
    // every row's exposure holds at least one.
    double travel = 0.0;
    if (!printLevels_.empty()) {
        std::array<cv::Point2f, 4> before = Corners(t0);
        // Adds up the path in six pieces, because a shake that returns to its start would show no
        // travel between the end points alone.
        for (int s = 1; s <= 6; ++s) {
            const std::array<cv::Point2f, 4> now = Corners(t0 + span * s / 6.0);
            double most = 0.0;
            for (std::size_t c = 0; c < 4; ++c) most = std::max(most, double(cv::norm(now[c] - before[c])));
            travel += most;
            before = now;
        }
    }
    for (const HeldOutOccluder& occ : scene_.occluders)
        if (!occ.onPrint) travel = std::max(travel, cv::norm(occ.velocity) * span * size.width);
    // A travel of 18 pixels asks for 15 renders. Beyond 48 pixels the cap of 40 holds and the
    // steps grow wider than kSamplePixels.
    const int samples = std::clamp(std::max(static_cast<int>(std::ceil(travel / kSamplePixels)),
                                            static_cast<int>(std::ceil(span / shutter))),
                                   1, kMaxSamples);

    cv::Mat sum = cv::Mat::zeros(size, CV_32FC3), weight = cv::Mat::zeros(size.height, 1, CV_32F);
    cv::Mat sharp;
    for (int k = 0; k < samples; ++k) {
        const double t = t0 + span * (k + 0.5) / samples;
        RenderSharp(t, sharp, nullptr, nullptr);
        cv::Mat light;
        sharp.convertTo(light, CV_32FC3);
        for (int y = 0; y < size.height; ++y) {
            const double start = t0 + readout * y / size.height;
            const double halfStep = 0.5 * span / samples;
            // A render counts for a row when its time slice overlaps that row's exposure. Rows
            // start later towards the bottom, which produces the rolling shutter skew, and they
            // collect different numbers of renders, hence the weight per row.
            if (t + halfStep < start || t - halfStep > start + shutter) continue;
            sum.row(y) += light.row(y);
            weight.at<float>(y) += 1.0f;
        }
    }
    for (int y = 0; y < size.height; ++y) sum.row(y) /= std::max(1.0f, weight.at<float>(y));

    // Truth: each corner when its row is half exposed; coverage in the middle of the frame.
    truth_ = {};
    if (!printLevels_.empty()) {
        for (std::size_t c = 0; c < 4; ++c) {
            double t = t0 + 0.5 * span;
            // The corner's time depends on its row and its row on the time, so a few rounds bring
            // the two into agreement. Corners outside the frame use the nearest edge row.
            for (int step = 0; step < 4; ++step) {
                const double row = std::clamp(double(Corners(t)[c].y), 0.0, double(size.height));
                t = t0 + readout * row / size.height + 0.5 * shutter;
            }
            const cv::Point2f p = Corners(t)[c];
            truth_.corners[c] = {p.x, p.y};
        }
        const double mid = t0 + 0.5 * span;
        // Covers one row's shutter only, as the readout skews the picture rather than smearing it.
        const std::array<cv::Point2f, 4> a = Corners(mid - 0.5 * shutter), b = Corners(mid + 0.5 * shutter);
        double streak = 0.0;
        for (std::size_t c = 0; c < 4; ++c) streak += cv::norm(b[c] - a[c]) / 4.0;
        truth_.blurPixels = streak;
        const std::array<cv::Point2f, 4> q = Corners(mid);
        for (std::size_t c = 0; c < 4; ++c)
            truth_.spanPixels = std::max(truth_.spanPixels, double(cv::norm(q[c] - q[(c + 1) % 4])));
        cv::Mat unused, print, hidden;
        RenderSharp(mid, unused, &print, &hidden);
        // The full area, including what lies outside the frame: an unobstructed print half out of
        // view has about 0.5 visible and 0 covered.
        const double area = std::abs(cv::contourArea(std::vector<cv::Point2f>(q.begin(), q.end())));
        if (area > 0.0) {
            truth_.visible = cv::countNonZero(print & ~hidden) / area;
            truth_.covered = cv::countNonZero(print & hidden) / area;
        }
    }

    // Lens and sensor.
    const double tm = t0 + 0.5 * span;
    truth_.defocus = std::max(0.0, o.defocus + o.defocusSwing * std::sin(kTau * o.defocusHz * tm));
    // Blurring comes before the noise, so the grain stays sharp as on a real sensor.
    if (truth_.defocus > 0.4) cv::filter2D(sum, sum, -1, Disc(truth_.defocus));
    truth_.exposure = Exposure(tm);
    // The shifts of 2 and 4 radians, near thirds of a turn, make the channels drift apart,
    // changing the tint rather than the brightness alone.
    const cv::Vec3d wb(o.whiteBalance[0] + o.whiteSwing[0] * std::sin(kTau * o.whiteHz * tm),
                       o.whiteBalance[1] + o.whiteSwing[1] * std::sin(kTau * o.whiteHz * tm + 2.0),
                       o.whiteBalance[2] + o.whiteSwing[2] * std::sin(kTau * o.whiteHz * tm + 4.0));
    // Light 0.25 brought up to exposure 1 means a gain of 4, which doubles the shot noise.
    const double gain = truth_.exposure / std::max(0.05, o.light);
    // Seeding by frame index makes a frame's noise independent of the frames before it.
    cv::RNG rng(static_cast<std::uint64_t>(scene_.seed) * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(index));
    cv::Mat noise(size, CV_32FC3);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, 1.0);
    // Scaled by the corner's squared distance, d2 is 1 in the corners: a vignette of 0.3 leaves
    // 70% there.
    const double cx = 0.5 * size.width, cy = 0.5 * size.height, r2 = cx * cx + cy * cy;
    frame = CameraFrame{};
    frame.width = size.width;
    frame.height = size.height;
    frame.format = PixelFormat::Bgr8;
    frame.pixels.resize(static_cast<std::size_t>(size.area()) * 3);
    for (int y = 0; y < size.height; ++y) {
        const cv::Vec3f* in = sum.ptr<cv::Vec3f>(y);
        const cv::Vec3f* n = noise.ptr<cv::Vec3f>(y);
        // One draw shifts a whole row in all channels, giving horizontal banding.
        const double band = o.rowNoise * rng.gaussian(1.0);
        std::uint8_t* out = frame.pixels.data() + static_cast<std::size_t>(y) * size.width * 3;
        for (int x = 0; x < size.width; ++x) {
            const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r2;
            const double falloff = truth_.exposure * (1.0 - o.vignette * d2);
            for (int c = 0; c < 3; ++c) {
                const double signal = in[x][c] * falloff * wb[c];
                // Independent noises add as squares: read noise 2, shot noise 0.1, gain 4 and
                // signal 100 give the root of 44, about 6.6.
                const double sigma = std::sqrt(o.readNoise * o.readNoise + o.shotNoise * gain * std::max(0.0, signal));
                out[3 * x + c] = cv::saturate_cast<std::uint8_t>(signal + sigma * n[x][c] + band);
            }
        }
    }
    frame.index = index;
    // The time is when the top row starts exposing; the truth's corners belong to slightly later
    // moments.
    frame.timeSeconds = t0;
    frame.intrinsics = {intrinsics_(0, 0), intrinsics_(1, 1), intrinsics_(0, 2), intrinsics_(1, 2)};
    return true;
}

}  // namespace orv::vision
