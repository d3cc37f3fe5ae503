#include "backends/vision/colour/PageColourLift.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <opencv2/imgproc.hpp>

#include "backends/vision/mat/FrameMat.h"

namespace orv::vision {
namespace {

constexpr int kBorderStep = 40;        // page pixels between white samples along the border
constexpr int kMinBorderSamples = 12;  // fewer in view: the light cannot be judged
constexpr int kClippedLevel = 250;     // a channel this high may have been clipped by the camera
constexpr double kBlackShare = 0.02;   // the darkest share of the figure's texels reads as black
constexpr int kEncodeSteps = 4096;
// The frame is read once per kStep x kStep texels: the camera sees a page no finer than that,
// and the map's sources lie well inside their areas, so a cell's colour is the texels' colour.
constexpr int kStep = 2;

float DecodeSrgb(double v) {
    return static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
}

const std::array<float, 256>& DecodeTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = DecodeSrgb(i / 255.0);
        return t;
    }();
    return table;
}

const std::array<std::uint8_t, kEncodeSteps + 1>& EncodeTable() {
    static const std::array<std::uint8_t, kEncodeSteps + 1> table = [] {
        std::array<std::uint8_t, kEncodeSteps + 1> t{};
        for (int i = 0; i <= kEncodeSteps; ++i) {
            const double v = static_cast<double>(i) / kEncodeSteps;
            const double e = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
            t[i] = static_cast<std::uint8_t>(std::lround(std::clamp(e, 0.0, 1.0) * 255));
        }
        return t;
    }();
    return table;
}

std::uint8_t Encode(float linear) {
    return EncodeTable()[static_cast<int>(std::clamp(linear, 0.0f, 1.0f) * kEncodeSteps + 0.5f)];
}

// The terms of the light's smooth fit over the page, in page coordinates scaled to 0..1.
constexpr int kTerms = 6;
std::array<double, kTerms> Terms(double x, double y) { return {1, x, y, x * y, x * x, y * y}; }

// Corners folded over themselves or shrunk to a few pixels say nothing about the page.
bool IsUsableQuad(const std::array<cv::Point2f, 4>& quad) {
    constexpr double kMinArea = 400;  // square pixels
    return cv::isContourConvex(quad) && cv::contourArea(quad) >= kMinArea;
}

cv::Point2d Apply(const cv::Matx33d& h, cv::Point2d p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {q[0] / q[2], q[1] / q[2]};
}

// The paper's brightness (linear luminance) change per page width along x and y at the point
// whose Terms are `at`, over its brightness there.
cv::Vec2d BrightnessRise(const std::array<std::array<double, kTerms>, 3>& channels, const std::array<double, kTerms>& at,
                         cv::Size page) {
    constexpr std::array<double, 3> kLuminance{0.0722, 0.7152, 0.2126};  // B, G, R
    const double x = at[1], y = at[2];
    double level = 0, alongX = 0, alongY = 0;  // the last two per unit of x / width and of y / height
    for (int c = 0; c < 3; ++c) {
        const auto& k = channels[c];
        level += kLuminance[c] * std::inner_product(at.begin(), at.end(), k.begin(), 0.0);
        alongX += kLuminance[c] * (k[1] + k[3] * y + 2 * k[4] * x);
        alongY += kLuminance[c] * (k[2] + k[3] * x + 2 * k[5] * y);
    }
    if (!(level > 1e-3)) return {0, 0};
    return cv::Vec2d(alongX, alongY * page.width / page.height) / level;
}

}  // namespace

struct PageColourLift::WhiteFit {
    std::array<std::array<double, kTerms>, 3> channels{};  // B, G, R: coefficients of Terms
};

PageColourLift::PageColourLift(ColourMap map, cv::Size pageSize)
    : map_(std::move(map)), packed_(map_.texels), pageSize_(pageSize) {
    const double d = map_.paperBorder;
    const double w = pageSize_.width, h = pageSize_.height;
    for (double x = d; x <= w - d; x += kBorderStep) border_.insert(border_.end(), {{x, d}, {x, h - d}});
    for (double y = d + kBorderStep; y < h - d; y += kBorderStep) border_.insert(border_.end(), {{d, y}, {w - d, y}});
    cells_ = {(map_.texels.cols + kStep - 1) / kStep, (map_.texels.rows + kStep - 1) / kStep};
    if (packed_.empty()) texels_ = map_.texels;
    map_.texels.release();
}

bool PageColourLift::Unpack() {
    if (!cellInside_.empty()) return true;
    if (texels_.empty()) texels_ = packed_.Inflate();
    if (texels_.empty()) return false;
    const int cols = texels_.cols, rows = texels_.rows;
    cellInside_.assign(static_cast<std::size_t>(cells_.area()), 0);
    for (int i = 0, n = static_cast<int>(texels_.total()); i < n; ++i) {
        const cv::Vec4b texel = texels_.at<cv::Vec4b>(i / cols, i % cols);
        if (texel[3] == 0) continue;
        const int sx = std::clamp(i % cols + texel[0] - 128, 0, cols - 1);
        const int sy = std::clamp(i / cols + texel[1] - 128, 0, rows - 1);
        colourTexels_.push_back(i);
        sources_.push_back((sy / kStep) * cells_.width + sx / kStep);
        cellInside_[static_cast<std::size_t>((i / cols / kStep) * cells_.width + i % cols / kStep)] = 1;
    }
    return true;
}

void PageColourLift::Release() {
    lightDirection_.Reset();
    if (!packed_.empty()) texels_.release();
    colourTexels_ = {};
    sources_ = {};
    cellInside_ = {};
    rectified_.release();
    ratio_ = {};
}

// Least squares over the border samples in view, per channel, with a little weight pulling the
// curved terms to zero so that a border seen on two sides only still gives a sound plane; then
// once more without the samples far off the first fit (a hand, a glare spot, a crayon mark).
LiftRefusal PageColourLift::FitWhite(const cv::Mat& bgr, const cv::Matx33d& pageToFrame, WhiteFit& fit) const {
    const auto& decode = DecodeTable();
    struct Sample {
        std::array<double, kTerms> terms;
        cv::Vec3d white;
    };
    std::vector<Sample> samples;
    int clipped = 0;
    for (const cv::Point2d& p : border_) {
        const cv::Point2d q = Apply(pageToFrame, p);
        if (!(q.x >= 1 && q.y >= 1 && q.x < bgr.cols - 2 && q.y < bgr.rows - 2)) continue;
        const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
        const double fx = q.x - x, fy = q.y - y;
        bool saturated = false;
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                const cv::Vec3b v = bgr.at<cv::Vec3b>(y + dy, x + dx);
                saturated = saturated || std::max({v[0], v[1], v[2]}) >= kClippedLevel;
            }
        if (saturated) {
            ++clipped;
            continue;
        }
        cv::Vec3d white;
        for (int c = 0; c < 3; ++c)
            white[c] = (1 - fy) * ((1 - fx) * decode[bgr.at<cv::Vec3b>(y, x)[c]] + fx * decode[bgr.at<cv::Vec3b>(y, x + 1)[c]]) +
                       fy * ((1 - fx) * decode[bgr.at<cv::Vec3b>(y + 1, x)[c]] + fx * decode[bgr.at<cv::Vec3b>(y + 1, x + 1)[c]]);
        samples.push_back({Terms(p.x / pageSize_.width, p.y / pageSize_.height), white});
    }
    std::vector<bool> used(samples.size(), true);
    for (int pass = 0; pass < 2; ++pass) {
        int n = 0;
        for (std::size_t s = 0; s < samples.size(); ++s) n += used[s] ? 1 : 0;
        if (n < kMinBorderSamples)
            return n + clipped >= kMinBorderSamples ? LiftRefusal::BorderClipped : LiftRefusal::BorderHidden;
        cv::Matx<double, kTerms, kTerms> normal = cv::Matx<double, kTerms, kTerms>::zeros();
        std::array<cv::Vec<double, kTerms>, 3> rhs{};
        for (std::size_t s = 0; s < samples.size(); ++s) {
            if (!used[s]) continue;
            for (int i = 0; i < kTerms; ++i) {
                for (int j = 0; j < kTerms; ++j) normal(i, j) += samples[s].terms[i] * samples[s].terms[j];
                for (int c = 0; c < 3; ++c) rhs[c][i] += samples[s].terms[i] * samples[s].white[c];
            }
        }
        for (int k = 1; k < kTerms; ++k) normal(k, k) += n * (k < 3 ? 1e-4 : 1e-2);
        for (int c = 0; c < 3; ++c) {
            cv::Vec<double, kTerms> solved;
            cv::solve(normal, rhs[c], solved, cv::DECOMP_CHOLESKY);
            for (int k = 0; k < kTerms; ++k) fit.channels[c][k] = solved[k];
        }
        std::vector<double> misses;
        for (std::size_t s = 0; s < samples.size(); ++s) {
            double miss = 0;
            for (int c = 0; c < 3; ++c) {
                double v = 0;
                for (int k = 0; k < kTerms; ++k) v += fit.channels[c][k] * samples[s].terms[k];
                miss = std::max(miss, std::abs(samples[s].white[c] - v) / std::max(v, 1e-3));
            }
            misses.push_back(miss);
        }
        std::vector<double> sorted = misses;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double limit = 3 * sorted[sorted.size() / 2] + 0.03;
        for (std::size_t s = 0; s < samples.size(); ++s) used[s] = misses[s] <= limit;
    }
    return LiftRefusal::None;
}

std::shared_ptr<const Image> PageColourLift::Lift(const CameraFrame& frame, const std::array<ImagePoint, 4>& corners) {
    refusal_ = LiftRefusal::Unusable;
    if (!frame.IsWellFormed() || cells_.area() == 0 || !Unpack()) return nullptr;
    const cv::Mat view = MatView(frame);
    const cv::Mat bgr = view.channels() == 3 ? view : BgrOf(view);
    const double w = pageSize_.width, h = pageSize_.height;
    const cv::Point2f page[4] = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    std::array<cv::Point2f, 4> seen;
    for (int k = 0; k < 4; ++k) seen[k] = {corners[k].x, corners[k].y};
    if (!IsUsableQuad(seen)) return nullptr;
    const cv::Matx33d pageToFrame = cv::getPerspectiveTransform(page, seen.data());
    WhiteFit white;
    refusal_ = FitWhite(bgr, pageToFrame, white);
    if (refusal_ != LiftRefusal::None) return nullptr;
    const cv::Point2d middle = map_.pageOrigin + cv::Point2d(texels_.cols, texels_.rows) * (map_.pagePerTexel / 2);
    const std::array<double, kTerms> at = Terms(middle.x / pageSize_.width, middle.y / pageSize_.height);
    const auto lightOf = [&](int c) {  // channels run B, G, R
        return static_cast<float>(std::clamp(std::inner_product(at.begin(), at.end(), white.channels[c].begin(), 0.0), 0.0, 1.0));
    };
    paperLight_ = {lightOf(2), lightOf(1), lightOf(0), 1};
    lightDirection_.Update(LightFromRise(BrightnessRise(white.channels, at, pageSize_)));

    // The figure's texel cells onto the frame, read as one warp. Pixel centres sit at whole
    // coordinates in the warp, half a pixel in from the page's edges.
    const double s = map_.pagePerTexel * kStep;
    const cv::Point2d first = map_.pageOrigin + cv::Point2d(1, 1) * (map_.pagePerTexel * (kStep - 1) / 2.0);
    const cv::Matx33d cellToPage(s, 0, first.x - 0.5, 0, s, first.y - 0.5, 0, 0, 1);
    cv::warpPerspective(bgr, rectified_, pageToFrame * cellToPage, cells_, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);

    // Each cell's share of the paper's brightness where it lies on the page. Along a row of
    // cells the light's fit is a quadratic in the column: A + u (B + C u).
    const auto& decode = DecodeTable();
    ratio_.resize(static_cast<std::size_t>(cells_.area()));
    std::array<std::array<int, 257>, 3> histogram{};
    int inside = 0;
    const double ax = first.x / w, bx = s / w;
    for (int v = 0; v < cells_.height; ++v) {
        const double y = (first.y + s * v) / h;
        std::array<float, 3> A, B, C;
        for (int c = 0; c < 3; ++c) {
            const auto& k = white.channels[c];
            const double r0 = k[0] + k[2] * y + k[5] * y * y, r1 = k[1] + k[3] * y;
            A[c] = static_cast<float>(r0 + r1 * ax + k[4] * ax * ax);
            B[c] = static_cast<float>(r1 * bx + 2 * k[4] * ax * bx);
            C[c] = static_cast<float>(k[4] * bx * bx);
        }
        const std::uint8_t* cellInside = cellInside_.data() + static_cast<std::size_t>(v) * cells_.width;
        const cv::Vec3b* seen = rectified_.ptr<cv::Vec3b>(v);
        cv::Vec3f* ratio = ratio_.data() + static_cast<std::size_t>(v) * cells_.width;
        for (int u = 0; u < cells_.width; ++u) {
            if (!cellInside[u]) continue;
            ++inside;
            const float fu = static_cast<float>(u);
            for (int c = 0; c < 3; ++c) {
                const float r = decode[seen[u][c]] / std::max(A[c] + fu * (B[c] + C[c] * fu), 1e-3f);
                ratio[u][c] = r;
                ++histogram[c][std::clamp(static_cast<int>(r * 256), 0, 256)];
            }
        }
    }
    std::array<float, 3> black{}, scale{};
    const int darkest = static_cast<int>(kBlackShare * inside);
    for (int c = 0; c < 3; ++c) {
        int bin = 0;
        for (int count = 0; bin < 256 && (count += histogram[c][bin]) < darkest; ++bin) {}
        black[c] = std::min(bin / 256.0f, 0.5f);
        scale[c] = 1 / (1 - black[c]);
    }

    const int cols = texels_.cols, rows = texels_.rows;
    auto image = std::make_shared<Image>();
    image->width = cols;
    image->height = rows;
    image->pixels.assign(static_cast<std::size_t>(cols) * rows * 4, 0);
    const cv::Vec4b* texels = texels_.ptr<cv::Vec4b>(0);
    for (std::size_t k = 0; k < colourTexels_.size(); ++k) {
        const int i = colourTexels_[k];
        const cv::Vec3f& r = ratio_[sources_[k]];
        std::uint8_t* out = image->pixels.data() + static_cast<std::size_t>(i) * 4;
        const int outline = texels[i][2];
        for (int c = 0; c < 3; ++c) {  // out is RGB, the frame BGR
            const int colour = Encode((r[2 - c] - black[2 - c]) * scale[2 - c]);
            out[c] = static_cast<std::uint8_t>((colour * (255 - outline) + map_.outline[c] * outline + 127) / 255);
        }
        out[3] = texels[i][3];
    }
    return image;
}

}  // namespace orv::vision
