/*
 * Colours a line-art page in by splitting it into closed paper areas, painting those into a
 * separate layer of colour and coverage, and multiplying that layer over the page at the end.
 * FindAreas gives the areas largest first, and ColourWholePage walks them in that order, so where
 * fills overlap the smaller area is painted later. The area styles go through FillArea or
 * ScribbleArea, while the scrawl makes its passes over the whole figure afterwards. The random
 * choices come from one seeded sequence, so adding, dropping or reordering a draw changes what
 * every later draw gives for the same seed.
 */
#include "backends/vision/evaluation/ChildColouring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "backends/vision/evaluation/ColouredPage.h"

namespace orv::vision {
namespace {

constexpr int kPaperGray = 160;    // lighter than this is paper an area is made of
constexpr int kMinAreaPixels = 30;  // smaller areas (inside letters) are left alone

// Channels are in BGR order, as in the page: {90, 30, 20} is a navy, not a brown.
const cv::Vec3b kDarkCrayons[] = {{90, 30, 20}, {30, 50, 90}, {40, 90, 30}, {35, 35, 35},
                                  {100, 30, 80}, {30, 30, 120}, {80, 60, 40}};
// Other colours than the tuning generator's: pinks, oranges, teals, limes, violets, browns.
const cv::Vec3b kHeldOutCrayons[] = {{180, 105, 255}, {0, 140, 255}, {170, 170, 0}, {50, 205, 154}, {211, 85, 186},
                                     {60, 20, 140},   {140, 80, 20}, {90, 150, 200}, {0, 215, 255}, {120, 120, 40}};

// The engine's output is fixed by the standard but the distributions' is not, so a seed repeats
// its page with the same standard library and may give another page with a different one.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    // Gives 0 to n - 1, both included; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// The page's closed paper areas inside its frame: labels (0 for lines and the margin) and
// each colourable area's box, largest first.
struct Areas {
    // Label 0 is every pixel darker than kPaperGray. A light margin gets a label of its own and is
    // kept out of `ids` instead, so FillArea does not take it for a line.
    cv::Mat labels;  // CV_32S
    std::vector<int> ids;
    // Holds a box for skipped areas too, so that a label indexes it directly; entry 0 stays empty.
    std::vector<cv::Rect> boxes;  // by label
};

Areas FindAreas(const cv::Mat& page) {
    cv::Mat gray;
    cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
    Areas areas;
    cv::Mat stats, centroids;
    // Joining pixels by their sides alone (4, not 8) keeps two areas apart where a thin slanting
    // line touches itself just at the corners of its pixels.
    const int count = cv::connectedComponentsWithStats(gray >= kPaperGray, areas.labels, stats, centroids, 4, CV_32S);
    areas.boxes.resize(static_cast<std::size_t>(count));
    for (int id = 1; id < count; ++id) {
        const cv::Rect box(stats.at<int>(id, cv::CC_STAT_LEFT), stats.at<int>(id, cv::CC_STAT_TOP),
                           stats.at<int>(id, cv::CC_STAT_WIDTH), stats.at<int>(id, cv::CC_STAT_HEIGHT));
        areas.boxes[static_cast<std::size_t>(id)] = box;
        // Paper that reaches the page's edge is not closed in by a line, so it counts as margin
        // and stays uncoloured.
        const bool margin = box.x == 0 || box.y == 0 || box.br().x == page.cols || box.br().y == page.rows;
        if (!margin && stats.at<int>(id, cv::CC_STAT_AREA) >= kMinAreaPixels) areas.ids.push_back(id);
    }
    // The order matters beyond looks: the patchy style takes the first area for the background,
    // and smaller areas must come after the large ones whose scribble may cross them.
    std::sort(areas.ids.begin(), areas.ids.end(), [&](int a, int b) {
        return stats.at<int>(a, cv::CC_STAT_AREA) > stats.at<int>(b, cv::CC_STAT_AREA);
    });
    return areas;
}

// Crayon grain: noise smeared along `degrees`, 0..1, about half of it above 0.5.
cv::Mat Grain(cv::Size size, double degrees, cv::RNG& random) {
    cv::Mat noise(size, CV_32F);
    random.fill(noise, cv::RNG::UNIFORM, 0.0, 1.0);
    constexpr int kLength = 9;
    cv::Mat kernel = cv::Mat::zeros(kLength, kLength, CV_32F);
    const double a = degrees * CV_PI / 180;
    // The stroke runs through the kernel's middle, up to 4 pixels to either side, so each noise
    // value is smeared along the grain's direction and hardly across it.
    cv::line(kernel, {kLength / 2 - cvRound(4 * std::cos(a)), kLength / 2 - cvRound(4 * std::sin(a))},
             {kLength / 2 + cvRound(4 * std::cos(a)), kLength / 2 + cvRound(4 * std::sin(a))}, 1.0);
    // With weights that sum to 1 the smeared noise keeps its mean of 0.5, the point the stretch
    // below turns about.
    kernel /= cv::sum(kernel)[0];
    cv::Mat grain;
    cv::filter2D(noise, grain, CV_32F, kernel);
    // Averaging pulls the noise close to 0.5, so it is spread out again: 0.6 becomes 0.85, and 0.3
    // becomes -0.2, which the clipping makes 0.
    grain = (grain - 0.5) * 3.5 + 0.5;
    cv::Mat clipped;
    cv::min(cv::max(grain, 0.0), 1.0, clipped);
    return clipped;
}

// What each pixel is coloured with and how much of it covers the paper.
struct Layer {
    cv::Mat colour;    // CV_8UC3
    cv::Mat coverage;  // CV_32F, 0..1
};

// Fills `area` of `areas` with `colour` at a per-pixel coverage of `cover(x, y)`; the lines
// next to the area take its colour too (the hand goes a little over them).
template <typename Cover>
void FillArea(const Areas& areas, int area, cv::Vec3b colour, Layer& layer, Cover cover) {
    // Grows the box by 2 pixels on every side, the reach of the search below, then cuts it to the
    // page: x 10 with width 20 becomes x 8 with width 24.
    const cv::Rect box = (areas.boxes[static_cast<std::size_t>(area)] + cv::Size(4, 4) - cv::Point(2, 2)) &
                         cv::Rect({}, layer.colour.size());
    for (int y = box.y; y < box.br().y; ++y)
        for (int x = box.x; x < box.br().x; ++x) {
            bool inside = areas.labels.at<int>(y, x) == area;
            // Pixels of label 0 alone can be taken over, so a fill never spills onto a neighbour's
            // paper. A line thin enough to be reached from both sides ends up with the colour of
            // the area filled last.
            if (!inside && areas.labels.at<int>(y, x) == 0)
                for (int dy = -2; dy <= 2 && !inside; ++dy)
                    for (int dx = -2; dx <= 2 && !inside; ++dx) {
                        const int yy = std::clamp(y + dy, 0, areas.labels.rows - 1), xx = std::clamp(x + dx, 0, areas.labels.cols - 1);
                        inside = areas.labels.at<int>(yy, xx) == area;
                    }
            if (!inside) continue;
            layer.colour.at<cv::Vec3b>(y, x) = colour;
            // Replaces what was there rather than keeping the stronger coverage, so a fill wipes
            // out any scribble that ran through its area.
            layer.coverage.at<float>(y, x) = static_cast<float>(cover(x, y));
        }
}

// Zigzags over the area's box that run past its lines into its neighbours.
void ScribbleArea(const cv::Rect& areaBox, cv::Vec3b colour, Dice& dice, Layer& layer) {
    const cv::Rect box = (areaBox + cv::Size(12, 12) - cv::Point(6, 6)) & cv::Rect({}, layer.colour.size());
    if (box.empty()) return;
    const bool across = dice.Chance(0.5);
    const double spacing = dice.Uniform(3.5, 6.5);
    const int thickness = 2 + dice.Below(3);
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    std::vector<cv::Point> zigzag;
    // The zigzag advances along `span`, and its strokes swing the length of `reach`.
    const int span = across ? box.height : box.width, reach = across ? box.width : box.height;
    // Going one spacing past the end lets a last stroke cover the far edge even when the wobble
    // pulls it back.
    for (double along = 0; along < span + spacing; along += spacing) {
        const int wobble = static_cast<int>(dice.Uniform(-3, 3));
        const int at = static_cast<int>(along) + wobble;
        // Even points lie near one side and odd points near the other, so joining them in order
        // gives the strokes. Ends beyond the box are cut off by the mask.
        const int end = zigzag.size() % 2 ? reach + static_cast<int>(dice.Uniform(-4, 6)) : static_cast<int>(dice.Uniform(-6, 4));
        zigzag.push_back(across ? cv::Point(end, at) : cv::Point(at, end));
    }
    cv::polylines(mask, zigzag, false, 255, thickness, cv::LINE_AA);
    const float strength = static_cast<float>(dice.Uniform(0.7, 0.95));
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x) {
            const float m = mask.at<std::uint8_t>(y, x) / 255.0f * strength;
            if (m <= 0.0f) continue;
            float& c = layer.coverage.at<float>(box.y + y, box.x + x);
            cv::Vec3b& paint = layer.colour.at<cv::Vec3b>(box.y + y, box.x + x);
            // The heavier stroke decides the colour, with ties going to the later one, so the
            // faint anti-aliased rim of a new stroke does not recolour a strong older one.
            if (m >= c) paint = colour;
            c = std::max(c, m);
        }
}

// `crayons` must not be empty, since Below needs at least one choice.
cv::Vec3b Pick(std::span<const cv::Vec3b> crayons, Dice& dice) {
    return crayons[static_cast<std::size_t>(dice.Below(static_cast<int>(crayons.size())))];
}

// Heavy dark crayon scrawled in tight loops over the page, paying no heed to its areas: a few
// passes, each a patch of rows of loops in one colour, the first over nearly the whole page.
// The strokes run over the lines, and the loops overlap so that little paper shows between.
void ScrawlPage(const cv::Rect& inside, Dice& dice, Layer& layer) {
    const int passes = 3 + dice.Below(4);
    for (int pass = 0; pass < passes; ++pass) {
        const double share = pass == 0 ? 0.95 : dice.Uniform(0.3, 0.6);
        const cv::Size size(cvRound(inside.width * share), cvRound(inside.height * share));
        // The + 1 lets the patch touch the far side and keeps Below's argument at 1 or more when
        // rounding makes the patch as large as `inside`. A width of 100 gives a first patch 95
        // wide, shifted by 0 to 5.
        const cv::Point origin(inside.x + dice.Below(inside.width - size.width + 1), inside.y + dice.Below(inside.height - size.height + 1));
        const cv::Vec3b colour = Pick(kDarkCrayons, dice);
        const double angle = dice.Uniform(-0.5, 0.5) + (dice.Chance(0.3) ? CV_PI / 2 : 0.0);
        const double radius = dice.Uniform(6, 12), width = dice.Uniform(3, 6), pressure = dice.Uniform(0.75, 0.95);
        const cv::Point2d along(std::cos(angle), std::sin(angle)), across(-std::sin(angle), std::cos(angle));
        const cv::Point2d centre(origin.x + size.width / 2.0, origin.y + size.height / 2.0);
        // Half the patch's diagonal plus a loop's radius, so the rows cover the patch's corners
        // whatever the angle.
        const double reach = std::hypot(size.width, size.height) / 2 + radius;
        cv::Mat strokes = cv::Mat::zeros(layer.colour.size(), CV_8U);
        // Rows lie 1.1 to 1.5 radii apart while a loop is 2 radii high, so neighbours overlap:
        // with a radius of 10, loops 20 high sit 11 to 15 apart.
        for (double row = -reach; row <= reach; row += radius * dice.Uniform(1.1, 1.5)) {
            std::vector<cv::Point> path;
            const double turn = dice.Uniform(0.25, 0.4);  // loops per radius of travel
            for (double t = -reach; t <= reach; t += 1.5) {
                // `turn` acts as radians per pixel of travel, so a loop closes every 16 to 25
                // pixels or so; steps of 1.5 pixels give it about 10 to 17 points, enough to look
                // round.
                const double phase = t * turn;
                const cv::Point2d p = centre + along * (t + radius * std::cos(phase)) + across * (row + radius * std::sin(phase));
                path.emplace_back(cvRound(p.x), cvRound(p.y));
            }
            cv::polylines(strokes, path, false, 255, cvRound(width), cv::LINE_AA);
        }
        const cv::Rect patch = cv::Rect(origin, size) & cv::Rect({}, layer.colour.size());
        for (int y = patch.y; y < patch.br().y; ++y)
            for (int x = patch.x; x < patch.br().x; ++x) {
                const float a = static_cast<float>(pressure * strokes.at<std::uint8_t>(y, x) / 255.0);
                if (a <= 0) continue;
                // Unlike in ScribbleArea, the later pass gives its colour wherever it leaves a
                // mark, while the coverage keeps the greater of the two.
                layer.colour.at<cv::Vec3b>(y, x) = colour;
                layer.coverage.at<float>(y, x) = std::max(layer.coverage.at<float>(y, x), a);
            }
    }
}

}  // namespace

std::string_view ColouringStyleName(ColouringStyle style) {
    switch (style) {
        case ColouringStyle::Marker: return "marker";
        case ColouringStyle::Crayon: return "crayon";
        case ColouringStyle::DarkCrayon: return "dark crayon";
        case ColouringStyle::Scribble: return "scribble";
        case ColouringStyle::Hatching: return "hatching";
        case ColouringStyle::Patchy: return "patchy";
        case ColouringStyle::Scrawl: return "scrawl";
    }
    // Reached just for a value outside the enum.
    return "?";
}

std::span<const ColouringStyle> TuningColouringStyles() {
    // Static, because the returned span points into the array. Membership here also decides which
    // crayons ColourWholePage uses.
    static const ColouringStyle styles[] = {ColouringStyle::Marker, ColouringStyle::Crayon, ColouringStyle::DarkCrayon,
                                            ColouringStyle::Scrawl};
    return styles;
}

std::span<const ColouringStyle> HeldOutColouringStyles() {
    static const ColouringStyle styles[] = {ColouringStyle::Scribble, ColouringStyle::Hatching, ColouringStyle::Patchy};
    return styles;
}

// `page` must be CV_8UC3, since its pixels are read as cv::Vec3b. A page without a closed area
// comes back unchanged.
cv::Mat ColourWholePage(const cv::Mat& page, ColouringStyle style, std::uint32_t seed) {
    Dice dice(seed);
    // Seeding OpenCV's generator from the first draw ties the grain to the same seed.
    cv::RNG random(dice.Next());
    const Areas areas = FindAreas(page);
    Layer layer{cv::Mat(page.size(), CV_8UC3, cv::Scalar::all(255)), cv::Mat::zeros(page.size(), CV_32F)};
    const bool tuning = std::ranges::find(TuningColouringStyles(), style) != TuningColouringStyles().end();
    const std::span<const cv::Vec3b> crayons = style == ColouringStyle::DarkCrayon ? std::span<const cv::Vec3b>(kDarkCrayons)
                                               : tuning                         ? CrayonBox()
                                                                                : std::span<const cv::Vec3b>(kHeldOutCrayons);
    std::array<cv::Mat, 4> grains;
    // Four grains near 0, 45, 90 and 135 degrees, shared by the areas so that noise is not
    // filtered over the page for each one.
    for (std::size_t g = 0; g < grains.size(); ++g) grains[g] = Grain(page.size(), 45.0 * static_cast<double>(g) + dice.Uniform(-15, 15), random);

    for (std::size_t k = 0; k < areas.ids.size(); ++k) {
        const int area = areas.ids[k];
        const cv::Vec3b colour = Pick(crayons, dice);
        const cv::Mat& grain = grains[static_cast<std::size_t>(dice.Below(static_cast<int>(grains.size())))];
        const double pressure = dice.Uniform(0.7, 1.0);
        // Even the grain's gaps keep a quarter of the pressure: pressure 0.8 with grain 0.5 covers
        // 0.8 * 0.625 = 0.5.
        const auto crayon = [&](int x, int y) { return pressure * (0.25 + 0.75 * grain.at<float>(y, x)); };
        switch (style) {
            case ColouringStyle::Marker: FillArea(areas, area, colour, layer, [](int, int) { return 0.92; }); break;
            case ColouringStyle::Crayon:
            case ColouringStyle::DarkCrayon: FillArea(areas, area, colour, layer, crayon); break;
            case ColouringStyle::Scribble: ScribbleArea(areas.boxes[static_cast<std::size_t>(area)], colour, dice, layer); break;
            case ColouringStyle::Hatching: {
                const double a = dice.Uniform(0, CV_PI), period = dice.Uniform(2.5, 4.5);
                const bool cross = dice.Chance(0.3);
                // Dark stroke for a little under half of each period, faint graphite between.
                // `cross` adds the same pattern at right angles and keeps the darker of the two.
                const auto stroke = [&](double along) { return std::sin(along * 2 * CV_PI / period) > 0.1 ? 0.85 : 0.1; };
                FillArea(areas, area, colour, layer, [&](int x, int y) {
                    const double first = stroke(x * std::cos(a) + y * std::sin(a));
                    return cross ? std::max(first, stroke(x * std::sin(a) - y * std::cos(a))) : first;
                });
                break;
            }
            case ColouringStyle::Patchy:
                // The scribble covers the largest area's whole box, areas enclosed in it included.
                // Those filled later replace it; those passed over keep whatever strokes crossed
                // them.
                if (k == 0)
                    ScribbleArea(areas.boxes[static_cast<std::size_t>(area)], colour, dice, layer);
                else if (dice.Chance(0.65))
                    FillArea(areas, area, colour, layer, crayon);
                break;
            case ColouringStyle::Scrawl: break;  // over the whole page below, not area by area
        }
    }
    if (style == ColouringStyle::Scrawl && !areas.ids.empty()) {
        cv::Rect inside = areas.boxes[static_cast<std::size_t>(areas.ids.front())];
        for (int area : areas.ids) inside |= areas.boxes[static_cast<std::size_t>(area)];
        ScrawlPage(inside, dice, layer);
    }

    // Colour over paper as crayon or marker does: it lets through the colour beneath.
    cv::Mat coloured(page.size(), CV_8UC3);
    for (int y = 0; y < page.rows; ++y)
        for (int x = 0; x < page.cols; ++x) {
            const float a = layer.coverage.at<float>(y, x);
            const cv::Vec3b paint = layer.colour.at<cv::Vec3b>(y, x), under = page.at<cv::Vec3b>(y, x);
            cv::Vec3b& out = coloured.at<cv::Vec3b>(y, x);
            // Multiplies rather than mixes, so black lines stay black: paper at 200 under paint of
            // 51 at half coverage gives 200 * (0.5 + 0.1) = 120.
            for (int c = 0; c < 3; ++c) out[c] = cv::saturate_cast<std::uint8_t>(under[c] * (1 - a + a * paint[c] / 255.0f));
        }
    return coloured;
}

}  // namespace orv::vision
