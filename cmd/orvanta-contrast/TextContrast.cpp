/*
 * Turns a screenshot area into one contrast figure. Both public functions feed Measure, which
 * crops to the boxes plus a margin, marks text pixels by known colour or by a luminance split,
 * spreads distances out from them, and compares the text's median luminance with a near-worst
 * value from the ring around it. The per-pixel arrays share one row-major index over the crop, not
 * over the image. The result is empty when there is too little text or no ring.
 */
#include "cmd/orvanta-contrast/TextContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace orv {
namespace {

constexpr int kBins = 256;
constexpr int kRingNear = 3;  // pixels from the nearest text pixel
// Also the margin Measure adds and the inset MeasureTextContrast takes off, so a larger value
// shrinks the area where that function looks for text.
constexpr int kRingFar = 5;
constexpr int kColorTolerance = 24;  // per channel, 0..255
constexpr int kMinTextPixels = 12;
constexpr double kWorstShare = 0.05;

double Linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// Expects red, green, blue byte order; the weights sum to 1, so white gives 1.
double Luminance(const std::uint8_t* p) {
    return 0.2126 * Linear(p[0] / 255.0) + 0.7152 * Linear(p[1] / 255.0) + 0.0722 * Linear(p[2] / 255.0);
}

// Adding 0.5 rounds to the nearest bin: 0.5 becomes 127.5, then bin 128.
int Bin(double luminance) { return std::clamp(static_cast<int>(luminance * (kBins - 1) + 0.5), 0, kBins - 1); }

// Otsu: the bin that best splits the histogram into two classes (values <= it, values above).
int OtsuThreshold(const std::array<int, kBins>& histogram, int total) {
    double sumAll = 0;
    for (int i = 0; i < kBins; ++i) sumAll += static_cast<double>(i) * histogram[i];
    double sumLow = 0, best = -1;
    int low = 0, threshold = 0;
    for (int i = 0; i < kBins; ++i) {
        low += histogram[i];
        // An empty low class has no mean; skipping it loses nothing from sumLow, as these bins are
        // empty.
        if (low == 0) continue;
        const int high = total - low;
        // Every value is now in the low class. A histogram with one filled bin ends here with the
        // threshold still 0.
        if (high == 0) break;
        sumLow += static_cast<double>(i) * histogram[i];
        const double meanLow = sumLow / low, meanHigh = (sumAll - sumLow) / high;
        // Cast first so that low * high cannot overflow an int. On a tie the lowest bin wins: ten
        // values in bin 10 and five in bin 200 give threshold 10.
        const double between = static_cast<double>(low) * high * (meanLow - meanHigh) * (meanLow - meanHigh);
        if (between > best) {
            best = between;
            threshold = i;
        }
    }
    return threshold;
}

// Chebyshev distance of every pixel to the nearest marked one (two chamfer passes).
std::vector<int> DistanceTo(const std::vector<char>& marked, int w, int h) {
    // Larger than any distance possible inside the area, so it marks a pixel not reached yet.
    const int far = w + h;
    std::vector<int> d(marked.size());
    for (std::size_t i = 0; i < marked.size(); ++i) d[i] = marked[i] ? 0 : far;
    const auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * w + x]; };
    // Carries distances from the left and from above, neighbours this scan has already settled.
    // Diagonal steps also cost 1, so a pixel 3 right and 2 down of a mark gets 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
                if (x + dx >= 0 && x + dx < w && y + dy >= 0) at(x, y) = std::min(at(x, y), at(x + dx, y + dy) + 1);
    // The reverse scan adds paths from the right and below; it has to follow the first pass, whose
    // results it lowers.
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x)
            for (const auto& [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}})
                if (x + dx >= 0 && x + dx < w && y + dy < h) at(x, y) = std::min(at(x, y), at(x + dx, y + dy) + 1);
    return d;
}

std::optional<ContrastReading> Measure(const Image& shot, const std::vector<PixelRegion>& glyphBoxes,
                                       std::optional<Color> textColor, bool surroundOutsideBoxes) {
    if (glyphBoxes.empty()) return std::nullopt;
    // The area looked at: the boxes' bounds and the ring's width around them.
    int x0 = shot.width, y0 = shot.height, x1 = 0, y1 = 0;
    for (const PixelRegion& box : glyphBoxes) {
        x0 = std::min(x0, box.left - kRingFar);
        y0 = std::min(y0, box.top - kRingFar);
        x1 = std::max(x1, box.left + box.width + kRingFar);
        y1 = std::max(y1, box.top + box.height + kRingFar);
    }
    // Boxes wholly outside the image leave a width or height of zero or less, caught below.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, shot.width), y1 = std::min(y1, shot.height);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    // Overlapping boxes set the same mark, so a shared pixel is counted once.
    std::vector<char> inBox(count, 0);
    for (const PixelRegion& box : glyphBoxes)
        for (int y = std::max(box.top, y0); y < std::min(box.top + box.height, y1); ++y)
            for (int x = std::max(box.left, x0); x < std::min(box.left + box.width, x1); ++x)
                inBox[static_cast<std::size_t>(y - y0) * w + (x - x0)] = 1;

    std::vector<double> luminance(count);
    std::vector<char> isText(count, 0);
    std::array<int, kBins> histogram{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = shot.At(x0 + x, y0 + y);
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Kept for unboxed pixels too, since the ring may lie there; only boxed ones enter the
            // histogram.
            luminance[i] = Luminance(p);
            if (!inBox[i]) continue;
            ++histogram[Bin(luminance[i])];
            if (textColor) {
                const float want[3] = {textColor->r, textColor->g, textColor->b};
                bool near = true;
                // A wanted channel of 0.5 becomes 128 and accepts bytes 104 to 152.
                for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - static_cast<int>(want[c] * 255.0f + 0.5f)) <= kColorTolerance;
                isText[i] = near;
            }
        }
    if (!textColor) {
        std::size_t boxed = 0, bright = 0;
        for (std::size_t i = 0; i < count; ++i) boxed += inBox[i];
        const int threshold = OtsuThreshold(histogram, static_cast<int>(boxed));
        for (std::size_t i = 0; i < count; ++i) bright += inBox[i] && Bin(luminance[i]) > threshold;
        // With 1000 boxed pixels and 300 above the threshold the bright side is text; at exactly
        // 500 the dark side is. A flat area puts all its pixels on the larger side and so yields
        // no text.
        const bool textIsBright = bright * 2 < boxed;
        for (std::size_t i = 0; i < count; ++i) isText[i] = inBox[i] && (Bin(luminance[i]) > threshold) == textIsBright;
    }

    std::vector<double> text, ring;
    const std::vector<int> distance = DistanceTo(isText, w, h);
    for (std::size_t i = 0; i < count; ++i) {
        if (isText[i]) text.push_back(luminance[i]);
        else if (distance[i] >= kRingNear && distance[i] <= kRingFar && !(surroundOutsideBoxes && inBox[i]))
            ring.push_back(luminance[i]);
    }
    // Also guards the indexing below, which needs both lists non-empty.
    if (static_cast<int>(text.size()) < kMinTextPixels || ring.empty()) return std::nullopt;

    ContrastReading reading;
    reading.textPixels = static_cast<int>(text.size());
    // Only the middle element has to be in place. For an even count it is the upper middle: index
    // 6 of 12.
    std::nth_element(text.begin(), text.begin() + text.size() / 2, text.end());
    reading.text = text[text.size() / 2];
    // Sorted by how near each ring value is to the text: the 5% nearest is what the figure gives.
    std::sort(ring.begin(), ring.end(),
              [&](double a, double b) { return std::abs(a - reading.text) < std::abs(b - reading.text); });
    // For 150 ring pixels, 0.05 * 149 = 7.45 picks index 7, so a few stray pixels cannot set the
    // figure alone.
    reading.surround = ring[static_cast<std::size_t>(kWorstShare * static_cast<double>(ring.size() - 1))];
    const double lighter = std::max(reading.text, reading.surround), darker = std::min(reading.text, reading.surround);
    reading.ratio = (lighter + 0.05) / (darker + 0.05);
    return reading;
}

}  // namespace

std::optional<ContrastReading> MeasureTextContrast(const Image& shot, PixelRegion region,
                                                   std::optional<Color> textColor) {
    // The ring reaches past the region by its width: shrink the region so it stays inside.
    region = {region.left + kRingFar, region.top + kRingFar, region.width - 2 * kRingFar, region.height - 2 * kRingFar};
    // A region 10 pixels or less on either side has nothing left after the inset.
    if (region.width <= 0 || region.height <= 0) return std::nullopt;
    return Measure(shot, {region}, textColor, false);
}

std::optional<ContrastReading> MeasureGlyphContrast(const Image& shot, const std::vector<PixelRegion>& glyphBoxes,
                                                    std::optional<Color> textColor) {
    return Measure(shot, glyphBoxes, textColor, true);
}

}  // namespace orv
