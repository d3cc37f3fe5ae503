#include "cmd/orvanta-contrast/TextContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orv {
namespace {

constexpr int kBins = 256;
// Pixels at the text's edge that count for neither side: one inside (strokes of small text are
// three pixels wide), two outside (anti-aliasing, thin outlines).
constexpr int kTextEdge = 1;
constexpr int kBackgroundEdge = 2;
constexpr int kMinTextPixels = 12;
constexpr double kWorstShare = 0.05;

double Linear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(const std::uint8_t* p) { return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]); }

int Bin(double luminance) { return std::clamp(static_cast<int>(luminance * (kBins - 1) + 0.5), 0, kBins - 1); }

// Otsu: the bin that best splits the histogram into two classes (values <= it, values above).
int OtsuThreshold(const std::array<int, kBins>& histogram, int total) {
    double sumAll = 0;
    for (int i = 0; i < kBins; ++i) sumAll += static_cast<double>(i) * histogram[i];
    double sumLow = 0, best = -1;
    int low = 0, threshold = 0;
    for (int i = 0; i < kBins; ++i) {
        low += histogram[i];
        if (low == 0) continue;
        const int high = total - low;
        if (high == 0) break;
        sumLow += static_cast<double>(i) * histogram[i];
        const double meanLow = sumLow / low, meanHigh = (sumAll - sumLow) / high;
        const double between = static_cast<double>(low) * high * (meanLow - meanHigh) * (meanLow - meanHigh);
        if (between > best) {
            best = between;
            threshold = i;
        }
    }
    return threshold;
}

}  // namespace

std::optional<ContrastReading> MeasureTextContrast(const Image& shot, PixelRegion region) {
    const int x0 = std::max(region.left, 0), y0 = std::max(region.top, 0);
    const int x1 = std::min(region.left + region.width, shot.width);
    const int y1 = std::min(region.top + region.height, shot.height);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 2 * kBackgroundEdge || h <= 2 * kBackgroundEdge) return std::nullopt;

    std::vector<double> luminance(static_cast<std::size_t>(w) * h);
    std::array<int, kBins> histogram{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double l = Luminance(shot.At(x0 + x, y0 + y));
            luminance[static_cast<std::size_t>(y) * w + x] = l;
            ++histogram[Bin(l)];
        }
    const int threshold = OtsuThreshold(histogram, w * h);
    int brightCount = 0;
    for (int i = threshold + 1; i < kBins; ++i) brightCount += histogram[i];
    const bool textIsBright = brightCount * 2 < w * h;
    const auto isText = [&](int x, int y) {
        return (Bin(luminance[static_cast<std::size_t>(y) * w + x]) > threshold) == textIsBright;
    };

    std::vector<double> text, background;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool mine = isText(x, y);
            const int edge = mine ? kTextEdge : kBackgroundEdge;
            bool nearOther = false;
            for (int dy = -edge; dy <= edge && !nearOther; ++dy)
                for (int dx = -edge; dx <= edge && !nearOther; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && isText(nx, ny) != mine) nearOther = true;
                }
            if (nearOther) continue;
            (mine ? text : background).push_back(luminance[static_cast<std::size_t>(y) * w + x]);
        }
    if (static_cast<int>(text.size()) < kMinTextPixels || background.empty()) return std::nullopt;

    ContrastReading reading;
    reading.textPixels = static_cast<int>(text.size());
    std::nth_element(text.begin(), text.begin() + text.size() / 2, text.end());
    reading.text = text[text.size() / 2];
    // The background value nearest the text that only the worst 5% pass.
    std::sort(background.begin(), background.end());
    const auto worst = static_cast<std::size_t>(kWorstShare * static_cast<double>(background.size() - 1));
    reading.background = textIsBright ? background[background.size() - 1 - worst] : background[worst];
    const double lighter = std::max(reading.text, reading.background), darker = std::min(reading.text, reading.background);
    reading.ratio = (lighter + 0.05) / (darker + 0.05);
    return reading;
}

}  // namespace orv
