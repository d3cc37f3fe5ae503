#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "engine/diag/Assert.h"

namespace orv {
namespace {

constexpr int kZeroCrossings = 32;
constexpr double kKaiserBeta = 9.0;
constexpr double kRolloff = 0.91;  // passband edge as a fraction of the lower rate's Nyquist frequency
constexpr std::int64_t kMaxPhases = 1024;
constexpr int kLanes = 8;  // taps are padded to a multiple of this so the dot product vectorises

double Sinc(double x) {
    if (std::abs(x) < 1e-12) return 1.0;
    const double px = M_PI * x;
    return std::sin(px) / px;
}

// The modified Bessel function I0 by its power series; for arguments up to kKaiserBeta the
// terms fall below 1e-17 of the sum within 30 terms (and it is far cheaper than cyl_bessel_i).
double BesselI0(double x) {
    const double quarterSquare = x * x / 4.0;
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 30; ++k) {
        term *= quarterSquare / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

double Kaiser(double u) {
    if (std::abs(u) >= 1.0) return 0.0;
    static const double kNorm = BesselI0(kKaiserBeta);
    return BesselI0(kKaiserBeta * std::sqrt(1.0 - u * u)) / kNorm;
}

// Where output frame n reads the input: the input frame at or before it and the phase index
// of the fraction in between.
struct Position {
    std::int64_t frame;
    std::int64_t phase;
};

class PhaseMap {
public:
    PhaseMap(int fromRate, int toRate) : from_(fromRate), to_(toRate) {
        const std::int64_t g = std::gcd(fromRate, toRate);
        step_ = fromRate / g;
        exactPhases_ = toRate / g;
        phases_ = std::min(exactPhases_, kMaxPhases);
    }
    std::int64_t phases() const { return phases_; }
    double Fraction(std::int64_t phase) const { return static_cast<double>(phase) / static_cast<double>(phases_); }
    Position At(std::int64_t n) const {
        if (phases_ == exactPhases_) return {n * step_ / exactPhases_, n * step_ % exactPhases_};
        const double x = static_cast<double>(n) * from_ / to_;
        Position p{static_cast<std::int64_t>(std::floor(x)), 0};
        p.phase = std::llround((x - static_cast<double>(p.frame)) * static_cast<double>(phases_));
        if (p.phase == phases_) p = {p.frame + 1, 0};
        return p;
    }

private:
    int from_, to_;
    std::int64_t step_ = 1, exactPhases_ = 1, phases_ = 1;
};

// One row of `taps` weights per phase; tap k of a row weighs input frame (frame - half + 1 + k).
std::vector<float> FilterBank(const PhaseMap& map, int half, int taps, double cutoff) {
    std::vector<float> bank(static_cast<std::size_t>(map.phases() * taps), 0.0f);
    std::vector<double> row(taps);
    for (std::int64_t phase = 0; phase < map.phases(); ++phase) {
        const double fraction = map.Fraction(phase);
        double sum = 0.0;
        for (int k = 0; k < taps; ++k) {
            const double t = (k - half + 1) - fraction;  // input frames from the output position
            row[k] = Sinc(2.0 * cutoff * t) * Kaiser(t / half);
            sum += row[k];
        }
        for (int k = 0; k < taps; ++k) bank[phase * taps + k] = static_cast<float>(row[k] / sum);
    }
    return bank;
}

float Dot(const float* a, const float* b, int n) {
    float lanes[kLanes] = {};
    for (int k = 0; k < n; k += kLanes)
        for (int j = 0; j < kLanes; ++j) lanes[j] += a[k + j] * b[k + j];
    float sum = 0.0f;
    for (float lane : lanes) sum += lane;
    return sum;
}

}  // namespace

struct StreamResampler::Filter {
    PhaseMap map;
    int half = 0;
    int taps = 0;
    std::vector<float> bank;

    Filter(int fromRate, int toRate) : map(fromRate, toRate) {
        const double band = std::min(1.0, static_cast<double>(toRate) / fromRate);  // the lower rate, in input frames
        half = static_cast<int>(std::ceil(kZeroCrossings / band));
        taps = (2 * half + kLanes - 1) / kLanes * kLanes;
        bank = FilterBank(map, half, taps, 0.5 * band * kRolloff);
    }
    // The first input frame that output frame `n` weighs.
    std::int64_t WindowStart(std::int64_t n) const { return map.At(n).frame - half + 1; }
};

StreamResampler::StreamResampler(int channels, int fromRate, int toRate)
    : channels_(channels), fromRate_(fromRate), toRate_(toRate), history_(static_cast<std::size_t>(channels)) {
    ORV_ASSERT(channels > 0 && fromRate > 0 && toRate > 0, "a rate converter needs channels and positive rates");
    if (fromRate != toRate) filter_ = std::make_shared<Filter>(fromRate, toRate);
    Restart(0);
}

StreamResampler::~StreamResampler() = default;

std::int64_t StreamResampler::Restart(std::int64_t outputFrame) {
    next_ = outputFrame;
    finished_ = false;
    outputEnd_ = -1;
    const std::int64_t first = filter_ ? filter_->WindowStart(outputFrame) : outputFrame;
    historyStart_ = first;
    inputEnd_ = std::max<std::int64_t>(0, first);
    for (auto& channel : history_) channel.assign(static_cast<std::size_t>(inputEnd_ - first), 0.0f);  // before the start: silence
    return inputEnd_;
}

void StreamResampler::Push(const float* interleaved, std::int64_t frames) {
    for (int c = 0; c < channels_; ++c) {
        auto& channel = history_[c];
        const std::size_t at = channel.size();
        channel.resize(at + static_cast<std::size_t>(frames));
        for (std::int64_t f = 0; f < frames; ++f) channel[at + f] = interleaved[f * channels_ + c];
    }
    inputEnd_ += frames;
}

void StreamResampler::Finish() {
    if (finished_) return;
    finished_ = true;
    outputEnd_ = (inputEnd_ * toRate_ + fromRate_ - 1) / fromRate_;
    const int pad = filter_ ? filter_->taps + kLanes : 0;  // after the end: silence
    for (auto& channel : history_) channel.resize(channel.size() + static_cast<std::size_t>(pad), 0.0f);
}

std::int64_t StreamResampler::Pull(float* out, std::int64_t maxFrames) {
    const std::int64_t historyEnd = historyStart_ + static_cast<std::int64_t>(history_[0].size());
    std::int64_t made = 0;
    for (; made < maxFrames; ++made, ++next_) {
        if (finished_ && next_ >= outputEnd_) break;
        if (!filter_) {
            if (next_ >= historyEnd) break;
            for (int c = 0; c < channels_; ++c) out[made * channels_ + c] = history_[c][next_ - historyStart_];
            continue;
        }
        const Position at = filter_->map.At(next_);
        const std::int64_t first = at.frame - filter_->half + 1;
        if (first + filter_->taps > historyEnd) break;  // its inputs have not all arrived
        const float* weights = &filter_->bank[static_cast<std::size_t>(at.phase * filter_->taps)];
        for (int c = 0; c < channels_; ++c)
            out[made * channels_ + c] = Dot(&history_[c][first - historyStart_], weights, filter_->taps);
    }
    // Drop inputs no later output weighs, a block at a time.
    const std::int64_t keepFrom = filter_ ? filter_->WindowStart(next_) : next_;
    if (keepFrom - historyStart_ >= kDropBlock) {
        const std::int64_t drop = keepFrom - historyStart_;
        for (auto& channel : history_) channel.erase(channel.begin(), channel.begin() + drop);
        historyStart_ = keepFrom;
    }
    return made;
}

bool StreamResampler::done() const { return finished_ && next_ >= outputEnd_; }

std::vector<float> Resample(std::span<const float> interleaved, int channels, int fromRate, int toRate) {
    ORV_ASSERT(channels > 0 && fromRate > 0 && toRate > 0, "Resample needs channels and positive rates");
    const std::int64_t frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    if (fromRate == toRate) return {interleaved.begin(), interleaved.begin() + frames * channels};
    StreamResampler resampler(channels, fromRate, toRate);
    resampler.Push(interleaved.data(), frames);
    resampler.Finish();
    std::vector<float> out(static_cast<std::size_t>(resampler.outputEnd() * channels));
    resampler.Pull(out.data(), resampler.outputEnd());
    return out;
}

}  // namespace orv
