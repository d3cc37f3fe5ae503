/*
 * Builds pairs of clips that differ in their print alone: a line-art page coloured in, and the
 * same page left blank. Each generator walks the pictures, skips those that are not line art,
 * colours a half-size copy, and has MakePictureClip lay out the camera path once. The twin is a
 * copy of that clip with the blank page put in, lit by InRoomLight from the same seed. SideLit
 * does the lighting for both.
 */
#include "backends/vision/evaluation/ColouredPageSet.h"

#include "backends/vision/evaluation/ChildColouring.h"
#include "backends/vision/track/InkImage.h"

#include <cmath>
#include <random>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

constexpr double kPrintScale = 0.5;  // a page is filmed from a half-size copy: no view shows it finer

struct Generator {
    Condition coloured, blank;
    std::span<const ColouringStyle> styles;
    std::uint32_t stream;  // keeps the two generators' seeds apart
};

}  // namespace

cv::Mat InRoomLight(const cv::Mat& page, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> cast(0.85, 1.12), falloff(0.1, 0.4), angle(0, 2 * CV_PI);
    const cv::Vec3d tint(cast(rng), cast(rng), cast(rng));
    const double drop = falloff(rng), a = angle(rng);
    return SideLit(page, drop, a, tint);
}

cv::Mat SideLit(const cv::Mat& page, double drop, double towards, cv::Vec3d tint) {
    const double dx = std::cos(towards) / page.cols, dy = std::sin(towards) / page.rows;
    // The lowest value of the ramp over the page, so that light starts at 1 on the bright side.
    // Towards pi with drop 0.4, low is -1: the left edge gets 1 - 0.4 = 0.6 and the right edge
    // nearly 1.
    const double low = std::min(0.0, dx * page.cols) + std::min(0.0, dy * page.rows);
    cv::Mat lit(page.size(), CV_8UC3);
    for (int y = 0; y < page.rows; ++y)
        for (int x = 0; x < page.cols; ++x) {
            const double light = 1.0 - drop * (dx * x + dy * y - low);
            const cv::Vec3b in = page.at<cv::Vec3b>(y, x);
            cv::Vec3b& out = lit.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) out[c] = cv::saturate_cast<std::uint8_t>(in[c] * tint[c] * light);
        }
    return lit;
}

bool IsColouredPageSet(Condition condition) {
    return condition == Condition::PagesColouredTuning || condition == Condition::PagesBlankTuning ||
           condition == Condition::PagesColouredHeldOut || condition == Condition::PagesBlankHeldOut;
}

std::vector<EvaluationClip> MakeColouredPageSets(const std::vector<EvaluationPicture>& pictures,
                                                 const EvaluationSettings& settings) {
    const Generator generators[] = {
        {Condition::PagesColouredTuning, Condition::PagesBlankTuning, TuningColouringStyles(), 1},
        {Condition::PagesColouredHeldOut, Condition::PagesBlankHeldOut, HeldOutColouringStyles(), 2},
    };
    std::vector<EvaluationClip> clips;
    for (const Generator& g : generators) {
        int serial = 0;
        for (std::size_t p = 0; p < pictures.size(); ++p) {
            if (!IsLineArt(pictures[p].picture)) continue;
            // Seeded by the picture's place in the whole list, so draws for one page do not shift
            // those of the next.
            std::seed_seq seeds{settings.seed, g.stream, static_cast<std::uint32_t>(p)};
            std::mt19937 rng(seeds);
            cv::Mat page;
            cv::resize(pictures[p].picture, page, {}, kPrintScale, kPrintScale, cv::INTER_AREA);
            const ColouringStyle style = g.styles[static_cast<std::size_t>(serial) % g.styles.size()];
            const cv::Mat coloured = ColourWholePage(page, style, static_cast<std::uint32_t>(rng()));
            // The clip keeps `p`, the index trackers know the picture by, while `serial` counts
            // line-art pages to alternate the clip's start.
            EvaluationClip clip = MakePictureClip(g.coloured, static_cast<int>(p), pictures[p], serial++, settings);
            const auto light = static_cast<std::uint32_t>(rng());
            clip.print = InRoomLight(coloured, light);
            EvaluationClip twin = clip;
            twin.condition = g.blank;
            // The assignment gives the twin pixels of its own; the coloured print it shared until
            // here is untouched.
            twin.print = InRoomLight(page, light);
            clips.push_back(std::move(clip));
            clips.push_back(std::move(twin));
        }
    }
    return clips;
}

}  // namespace orv::vision
