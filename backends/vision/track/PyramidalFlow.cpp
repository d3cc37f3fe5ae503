#include "backends/vision/track/PyramidalFlow.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace orv::vision {
namespace {

constexpr int kWeightBits = 14;  // bilinear weights sum to 1 << kWeightBits
constexpr int kValueBits = 5;    // window brightness is kept with this many fraction bits
constexpr float kProductScale = 1.0f / (1 << 20);  // the gradient products' fixed point, to pixels

// Rounds a fixed-point value with `bits` fraction bits to an integer. The sums fit 32 bits:
// 255 or a Scharr derivative (at most 16 x 255) times weights summing to 1 << kWeightBits.
int Descale(int value, int bits) { return (value + (1 << (bits - 1))) >> bits; }

// `picture` inside a new buffer with a border of `border` pixels on every side (filled as
// `borderType` says), returned as the region of the picture.
cv::Mat WithBorder(const cv::Mat& picture, cv::Size border, int borderType) {
    cv::Mat framed;
    cv::copyMakeBorder(picture, framed, border.height, border.height, border.width, border.width, borderType);
    return framed(cv::Rect(border.width, border.height, picture.cols, picture.rows));
}

// Bilinear weights of a point's fraction, summing to exactly 1 << kWeightBits.
struct Weights {
    int w00, w01, w10, w11;
    explicit Weights(cv::Point2f fraction) {
        const float a = fraction.x, b = fraction.y;
        w00 = cvRound((1.f - a) * (1.f - b) * (1 << kWeightBits));
        w01 = cvRound(a * (1.f - b) * (1 << kWeightBits));
        w10 = cvRound((1.f - a) * b * (1 << kWeightBits));
        w11 = (1 << kWeightBits) - w00 - w01 - w10;
    }
    template <typename T>
    int At(const T* p, std::size_t step) const {
        return p[0] * w00 + p[1] * w01 + p[step] * w10 + p[step + 1] * w11;
    }
};

// Scharr derivatives of `level` at (x, y), mirrored at the level's edges (a border pixel's
// neighbour outside is the one inside) and zero beyond them.
struct Gradient {
    int dx = 0, dy = 0;
};

int Mirror(int i, int n) { return i < 0 ? std::min(-i, n - 1) : i >= n ? std::max(2 * n - 2 - i, 0) : i; }

Gradient GradientAt(const cv::Mat& level, int x, int y) {
    if (x < 0 || y < 0 || x >= level.cols || y >= level.rows) return {};
    const int left = Mirror(x - 1, level.cols), right = Mirror(x + 1, level.cols);
    const std::uint8_t* above = level.ptr<std::uint8_t>(Mirror(y - 1, level.rows));
    const std::uint8_t* row = level.ptr<std::uint8_t>(y);
    const std::uint8_t* below = level.ptr<std::uint8_t>(Mirror(y + 1, level.rows));
    return {3 * (above[right] - above[left]) + 10 * (row[right] - row[left]) + 3 * (below[right] - below[left]),
            3 * (below[left] - above[left]) + 10 * (below[x] - above[x]) + 3 * (below[right] - above[right])};
}

// The Scharr derivatives of the (width + 1) x (height + 1) pixels from `cell`, row by row.
void GradientsUnder(const cv::Mat& level, cv::Point cell, cv::Size window, std::vector<int>& dx, std::vector<int>& dy) {
    const int width = window.width + 1, height = window.height + 1;
    dx.resize(static_cast<std::size_t>(width * height));
    dy.resize(dx.size());
    if (cell.x < 1 || cell.y < 1 || cell.x + width >= level.cols || cell.y + height >= level.rows) {
        // Near an edge: mirrored and zero-padded pixel by pixel.
        for (int y = 0, i = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, ++i) {
                const Gradient g = GradientAt(level, cell.x + x, cell.y + y);
                dx[static_cast<std::size_t>(i)] = g.dx;
                dy[static_cast<std::size_t>(i)] = g.dy;
            }
        return;
    }
    // Inside: every neighbour exists, so the same sums run without the edge checks.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* above = level.ptr<std::uint8_t>(cell.y + y - 1) + cell.x;
        const std::uint8_t* row = level.ptr<std::uint8_t>(cell.y + y) + cell.x;
        const std::uint8_t* below = level.ptr<std::uint8_t>(cell.y + y + 1) + cell.x;
        int* dxRow = &dx[static_cast<std::size_t>(y * width)];
        int* dyRow = &dy[static_cast<std::size_t>(y * width)];
        for (int x = 0; x < width; ++x) {
            dxRow[x] = 3 * (above[x + 1] - above[x - 1]) + 10 * (row[x + 1] - row[x - 1]) + 3 * (below[x + 1] - below[x - 1]);
            dyRow[x] = 3 * (below[x - 1] - above[x - 1]) + 10 * (below[x] - above[x]) + 3 * (below[x + 1] - above[x + 1]);
        }
    }
}

bool WindowInside(cv::Point corner, cv::Size window, cv::Size picture) {
    return corner.x >= -window.width && corner.x < picture.width && corner.y >= -window.height &&
           corner.y < picture.height;
}

// One point on one level: `at` (the window's centre in `next`, level pixels) is moved to where
// the window around `start` in `previous` matches best. False when the window leaves the
// pictures or is too flat.
// Buffers for one window, kept across points so tracking allocates nothing per point.
struct WindowScratch {
    std::vector<int> gradientX, gradientY, values, dxs, dys;
};

bool TrackOnLevel(const cv::Mat& previous, const cv::Mat& next, cv::Point2f start, cv::Point2f& at,
                  const FlowSearch& search, WindowScratch& scratch) {
    const cv::Size window = search.window;
    const cv::Point2f halfWindow((window.width - 1) * 0.5f, (window.height - 1) * 0.5f);
    const cv::Point2f corner = start - halfWindow;
    const cv::Point cell(cvFloor(corner.x), cvFloor(corner.y));
    if (!WindowInside(cell, window, previous.size())) return false;

    // The gradients under the window (one more row and column for the bilinear samples).
    const int gradientStep = window.width + 1;
    std::vector<int>& gradientX = scratch.gradientX;
    std::vector<int>& gradientY = scratch.gradientY;
    GradientsUnder(previous, cell, window, gradientX, gradientY);

    // The window in `previous`, its gradients and their products.
    const Weights weights(corner - cv::Point2f(cell));
    const std::size_t step = previous.step1();
    const std::size_t area = static_cast<std::size_t>(window.area());
    std::vector<int>& values = scratch.values;
    std::vector<int>& dxs = scratch.dxs;
    std::vector<int>& dys = scratch.dys;
    values.resize(area);
    dxs.resize(area);
    dys.resize(area);
    std::int64_t a11 = 0, a12 = 0, a22 = 0;
    for (int y = 0, i = 0; y < window.height; ++y) {
        const std::uint8_t* row = previous.ptr<std::uint8_t>(cell.y + y) + cell.x;
        const int* dxRow = &gradientX[static_cast<std::size_t>(y * gradientStep)];
        const int* dyRow = &gradientY[static_cast<std::size_t>(y * gradientStep)];
        for (int x = 0; x < window.width; ++x, ++i) {
            values[i] = Descale(weights.At(row + x, step), kWeightBits - kValueBits);
            dxs[i] = Descale(weights.At(dxRow + x, static_cast<std::size_t>(gradientStep)), kWeightBits);
            dys[i] = Descale(weights.At(dyRow + x, static_cast<std::size_t>(gradientStep)), kWeightBits);
            a11 += std::int64_t{dxs[i]} * dxs[i];
            a12 += std::int64_t{dxs[i]} * dys[i];
            a22 += std::int64_t{dys[i]} * dys[i];
        }
    }
    const float A11 = static_cast<float>(a11) * kProductScale, A12 = static_cast<float>(a12) * kProductScale;
    const float A22 = static_cast<float>(a22) * kProductScale;
    const float determinant = A11 * A22 - A12 * A12;
    const float minEigen =
        (A22 + A11 - std::sqrt((A11 - A22) * (A11 - A22) + 4.f * A12 * A12)) / (2.f * static_cast<float>(area));
    if (minEigen < search.minEigen || determinant < FLT_EPSILON) return false;
    const float inverse = 1.f / determinant;

    // Newton steps on the brightness difference of the window in `next`.
    const std::size_t nextStep = next.step1();
    const float minStep2 = static_cast<float>(search.minStep * search.minStep);
    cv::Point2f position = at - halfWindow, previousStep(0, 0);
    for (int iteration = 0; iteration < search.maxSteps; ++iteration) {
        const cv::Point nextCell(cvFloor(position.x), cvFloor(position.y));
        if (!WindowInside(nextCell, window, next.size())) return false;
        const Weights nextWeights(position - cv::Point2f(nextCell));
        std::int64_t b1 = 0, b2 = 0;
        for (int y = 0, i = 0; y < window.height; ++y) {
            const std::uint8_t* row = next.ptr<std::uint8_t>(nextCell.y + y) + nextCell.x;
            for (int x = 0; x < window.width; ++x, ++i) {
                const int difference = Descale(nextWeights.At(row + x, nextStep), kWeightBits - kValueBits) - values[i];
                b1 += std::int64_t{difference} * dxs[i];
                b2 += std::int64_t{difference} * dys[i];
            }
        }
        const float B1 = static_cast<float>(b1) * kProductScale, B2 = static_cast<float>(b2) * kProductScale;
        const cv::Point2f delta((A12 * B2 - A22 * B1) * inverse, (A12 * B1 - A11 * B2) * inverse);
        position += delta;
        at = position + halfWindow;
        if (delta.dot(delta) <= minStep2) break;
        // Stepping back and forth over the answer: settle halfway.
        if (iteration > 0 && std::abs(delta.x + previousStep.x) < 0.01f && std::abs(delta.y + previousStep.y) < 0.01f) {
            at -= delta * 0.5f;
            break;
        }
        previousStep = delta;
    }
    // The window where the search ended must still lie on the picture.
    const cv::Point2f end = at - halfWindow;
    return WindowInside({cvFloor(end.x), cvFloor(end.y)}, window, next.size());
}

}  // namespace

FlowPyramid BuildPyramid(const cv::Mat& gray, cv::Size window, int maxLevel) {
    CV_Assert(gray.type() == CV_8UC1);
    FlowPyramid pyramid;
    pyramid.levels.push_back(WithBorder(gray, window, cv::BORDER_REFLECT_101));
    cv::Size size((gray.cols + 1) / 2, (gray.rows + 1) / 2);
    for (int level = 1; level <= maxLevel && size.width > window.width && size.height > window.height; ++level) {
        cv::Mat halved;
        cv::pyrDown(pyramid.levels.back(), halved, size);
        pyramid.levels.push_back(WithBorder(halved, window, cv::BORDER_REFLECT_101 | cv::BORDER_ISOLATED));
        size = cv::Size((size.width + 1) / 2, (size.height + 1) / 2);
    }
    return pyramid;
}

void TrackPoints(const FlowPyramid& previous, const FlowPyramid& next, const std::vector<cv::Point2f>& from,
                 std::vector<cv::Point2f>& to, std::vector<unsigned char>& found, const FlowSearch& search) {
    to.resize(from.size());
    found.assign(from.size(), previous.IsEmpty() || next.IsEmpty() ? 0 : 1);
    if (previous.IsEmpty() || next.IsEmpty()) return;
    const int top = std::min({search.maxLevel, static_cast<int>(previous.levels.size()) - 1,
                              static_cast<int>(next.levels.size()) - 1});
    for (int level = 0; level <= top; ++level)
        CV_Assert(previous.levels[static_cast<std::size_t>(level)].size() == next.levels[static_cast<std::size_t>(level)].size());
    WindowScratch scratch;
    std::vector<cv::Point2f> at(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) at[i] = to[i] * (1.0f / static_cast<float>(1 << top));
    for (int level = top; level >= 0; --level) {
        const cv::Mat& before = previous.levels[static_cast<std::size_t>(level)];
        const cv::Mat& after = next.levels[static_cast<std::size_t>(level)];
        const float scale = 1.0f / static_cast<float>(1 << level);
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (level < top) at[i] *= 2.0f;
            // A point lost on a coarse level goes on from where it was; only the full size decides.
            if (!TrackOnLevel(before, after, from[i] * scale, at[i], search, scratch) && level == 0) found[i] = 0;
        }
    }
    to = at;
}

}  // namespace orv::vision
