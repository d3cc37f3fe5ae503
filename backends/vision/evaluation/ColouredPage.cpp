/*
 * Makes synthetic photos of coloured pages and measures how well colours are recovered from them.
 * ColourInFigure fills a figure's white areas, PhotographPage lights such a page in linear light,
 * warps it to the given corners and adds noise, and MedianLiftError compares a lifted texture with
 * the coloured page itself, which serves as the truth. Page colours are BGR throughout, while the
 * lifted texture is read as RGB.
 */
#include "backends/vision/evaluation/ColouredPage.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <opencv2/imgproc.hpp>

#include "backends/vision/colour/ColourDifference.h"
#include "backends/vision/mat/FrameMat.h"

namespace orv::vision {
namespace {

const cv::Vec3b kWhite(255, 255, 255);

// The sRGB curve and its inverse, on values from 0 to 1. Light is scaled and added between the
// two, where doubling a value means twice the light.
double Decode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Encode(double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

}  // namespace

std::span<const cv::Vec3b> CrayonBox() {
    static const cv::Vec3b crayons[] = {{40, 40, 220},  {220, 120, 30}, {40, 180, 60},  {30, 200, 240},
                                        {180, 60, 160}, {60, 120, 200}, {150, 190, 240}, {40, 70, 120},
                                        {110, 40, 30},  {150, 150, 150}};
    return crayons;
}

std::span<const NamedLight> ClippingLights() {
    // White paper decodes to 1, so a channel clips wherever exposure times cast times falloff
    // passes 1. The side light runs from 1.35 down to 1.35 * 0.55 = 0.74 and so clips a little
    // over the near half of the page.
    static const NamedLight lights[] = {
        {"bright lamp, all clipped", {1.5, {1, 1, 1}, 0.05, 90, 0, 1}},
        {"side light, half clipped", {1.35, {1, 1, 1}, 0.45, 20, 0, 2}},
        {"cool window, blue clipped", {1.1, {1.2, 1.0, 0.85}, 0.3, 160, 0, 2}},
        {"warm lamp, red clipped", {1.1, {0.8, 0.95, 1.2}, 0.3, 250, 0, 2}},
    };
    return lights;
}

std::span<const NamedLight> HomeLights() {
    // Here white paper stays within range before noise: the light with flare peaks at 0.8 * 1.15 +
    // 0.03 = 0.95.
    static const NamedLight lights[] = {
        {"even daylight", {0.9, {1, 1, 1}, 0, 0, 0, 1}},
        {"dim warm lamp", {0.35, {0.6, 0.85, 1.1}, 0.2, 200, 0, 3}},
        {"strong side light", {1.0, {1, 1, 1}, 0.55, 30, 0, 2}},
        {"cool light with flare", {0.8, {1.15, 1.0, 0.8}, 0.3, 120, 0.03, 2}},
        {"dark and noisy", {0.22, {0.9, 1, 1}, 0.4, 270, 0.005, 4}},
    };
    return lights;
}

// `box` must lie within the page and `crayons` must not be empty. Seeds are tried every 12 pixels,
// so an area that falls between them stays white.
cv::Mat ColourInFigure(const cv::Mat& page, const cv::Rect& box, std::span<const cv::Vec3b> crayons) {
    // Compared with the seed's white, so that the anti-aliased edges of the lines stay lines.
    constexpr int kFill = 4 | cv::FLOODFILL_FIXED_RANGE;
    cv::Mat coloured = page.clone();
    std::size_t next = 0;
    for (int y = box.y; y < box.y + box.height; y += 12)
        for (int x = box.x; x < box.x + box.width; x += 12) {
            if (coloured.at<cv::Vec3b>(y, x) != kWhite) continue;
            // Filled on a copy, because a leak shows just after the fill, in the box it reports.
            cv::Mat trial = coloured.clone();
            cv::Rect filled;
            const cv::Vec3b crayon = crayons[next % crayons.size()];
            cv::floodFill(trial, {x, y}, cv::Scalar(crayon[0], crayon[1], crayon[2]), &filled, cv::Scalar::all(60),
                          cv::Scalar::all(60), kFill);
            if ((filled & box) != filled) {  // leaked out of the figure: leave it white
                // One level below white, so later seeds in the same area fail the kWhite test and
                // do not repeat the leak, while MedianLiftError still counts it as left white.
                cv::floodFill(coloured, {x, y}, cv::Scalar(254, 254, 254), nullptr, cv::Scalar::all(60),
                              cv::Scalar::all(60), kFill);
                continue;
            }
            coloured = trial;
            // Moves on after a kept fill alone, so a leak does not use up a crayon.
            ++next;
        }
    return coloured;
}

PagePhoto PhotographPage(const cv::Mat& page, const PhotoLight& light, const std::array<ImagePoint, 4>& corners,
                         cv::Size size, std::uint32_t seed) {
    // The lit page in linear light, at about the size it is seen (lines average as a lens would).
    const double seenWidth = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    // Twice the seen width, never enlarged: a page 2000 pixels wide seen at 400 is reduced to 800.
    // Without this the bilinear warp would skip over thin lines.
    const double scale = std::clamp(2 * seenWidth / page.cols, 0.05, 1.0);
    cv::Mat small;
    cv::resize(page, small, {}, scale, scale, cv::INTER_AREA);
    cv::Mat lit(small.size(), CV_32FC3);
    const double angle = light.falloffAngle * CV_PI / 180;
    const cv::Vec2d towards(std::cos(angle), std::sin(angle));
    const double reach = std::abs(towards[0]) * small.cols + std::abs(towards[1]) * small.rows;
    // `start` and `reach` make `along` run from 0 to 1 across the page at any angle. At 180
    // degrees and 800 wide they are -800 and 800, so x = 0 gives 1, the darkest side: `towards`
    // points away from the light.
    const double start = std::min(0.0, towards[0] * small.cols) + std::min(0.0, towards[1] * small.rows);
    for (int y = 0; y < small.rows; ++y)
        for (int x = 0; x < small.cols; ++x) {
            const double along = (towards[0] * x + towards[1] * y - start) / reach;
            const double falloff = 1 - light.falloff * along;
            const cv::Vec3b in = small.at<cv::Vec3b>(y, x);
            cv::Vec3f& out = lit.at<cv::Vec3f>(y, x);
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<float>(Decode(in[c] / 255.0) * light.exposure * light.cast[c] * falloff + light.flare);
        }
    // Same order as `corners`: top left, top right, bottom right, bottom left.
    const cv::Point2f from[4] = {{0, 0}, {float(small.cols), 0}, {float(small.cols), float(small.rows)}, {0, float(small.rows)}};
    cv::Point2f to[4];
    for (int k = 0; k < 4; ++k) to[k] = {corners[k].x, corners[k].y};
    const float desk = static_cast<float>(Decode(0.45) * light.exposure + light.flare);
    cv::Mat seen;
    cv::warpPerspective(lit, seen, cv::getPerspectiveTransform(from, to), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar::all(desk));
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, light.noise);
    cv::Mat bgr(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            for (int c = 0; c < 3; ++c) {
                // Clamping before encoding is what clips: light above 1 becomes 255 and its excess
                // is lost. Noise comes afterwards, in 8-bit levels, so a clipped pixel can still
                // read a little below 255.
                const double v = Encode(std::clamp(static_cast<double>(seen.at<cv::Vec3f>(y, x)[c]), 0.0, 1.0)) * 255;
                bgr.at<cv::Vec3b>(y, x)[c] = cv::saturate_cast<std::uint8_t>(v + (light.noise > 0 ? noise(random) : 0.0));
            }
    PagePhoto photo;
    photo.frame = FrameOf(bgr);
    photo.corners = corners;
    return photo;
}

// Gives -1 when the sizes differ or no texel can be compared, so callers must tell that from a
// real error, which is 0 or more.
double MedianLiftError(const Image& lifted, const ColourMap& map, const cv::Mat& colouredPage) {
    std::vector<double> errors;
    const int cols = map.texels.cols;
    if (lifted.width != cols || lifted.height != map.texels.rows) return -1;
    for (int v = 0; v < map.texels.rows; ++v)
        for (int u = 0; u < cols; ++u) {
            const cv::Vec4b texel = map.texels.at<cv::Vec4b>(v, u);
            // Skips texels that are partly transparent or hold some of the printed outline, whose
            // colour is not the child's.
            if (texel[3] != 255 || texel[2] != 0) continue;
            // Follows the map to the texel the colour was read from: a stored 128 means no shift,
            // 130 means 2 to the right.
            const int su = u + texel[0] - 128, sv = v + texel[1] - 128;
            const int px = static_cast<int>(std::lround(map.pageOrigin.x + map.pagePerTexel * su));
            const int py = static_cast<int>(std::lround(map.pageOrigin.y + map.pagePerTexel * sv));
            if (px < 0 || py < 0 || px >= colouredPage.cols || py >= colouredPage.rows) continue;
            const cv::Vec3b truth = colouredPage.at<cv::Vec3b>(py, px);
            if (truth[0] >= 250 && truth[1] >= 250 && truth[2] >= 250) continue;  // left white
            const std::uint8_t* got = lifted.At(u, v);
            errors.push_back(DeltaE2000(LabOfSrgb(truth[2], truth[1], truth[0]), LabOfSrgb(got[0], got[1], got[2])));
        }
    if (errors.empty()) return -1;
    std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
    // With an even count this is the upper of the two middle errors: of 4, the third smallest.
    return errors[errors.size() / 2];
}

}  // namespace orv::vision
