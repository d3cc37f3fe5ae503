#include "backends/vision/track/TargetIndex.h"

#include <opencv2/core/hal/hal.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace orv::vision {
namespace {

constexpr int kFeaturesPerBucket = 32;  // the directory grows with the index to keep buckets about this full
constexpr int kMinBucketBits = 8, kMaxBucketBits = 16;
constexpr int kNearestPerTarget = 4;    // a target's nearest features the ratio test looks at
constexpr int kMaxTables = 64;
constexpr int kCrowdedTimesMean = 8;    // buckets this much fuller than the mean are skipped
constexpr int kBalancedShare = 40;      // percent of the descriptor bits that keys draw from
constexpr std::uint32_t kTableSeed = 0x0b5e55ed;

// Whether `bits` has at most `count` bits set (clearing the lowest set bit `count` times is
// cheaper than a population count where the processor lacks one).
bool AtMostBitsSet(std::uint32_t bits, int count) {
    for (int i = 0; i < count && bits != 0; ++i) bits &= bits - 1;
    return bits == 0;
}

}  // namespace

std::vector<int> FrameMatches::Ranked(int minMatches) const {
    std::vector<int> ranked;
    for (std::size_t t = 0; t < targets.size(); ++t)
        if (static_cast<int>(targets[t].onPicture.size()) >= minMatches) ranked.push_back(static_cast<int>(t));
    std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) {
        return targets[static_cast<std::size_t>(a)].score > targets[static_cast<std::size_t>(b)].score;
    });
    return ranked;
}

int TargetIndex::Add(const cv::Mat& descriptors, const std::vector<cv::Point2f>& points) {
    if (descriptors.empty() || descriptors.type() != CV_8U || descriptors.rows != static_cast<int>(points.size()) ||
        (!descriptors_.empty() && descriptors.cols != descriptors_.front().cols))
        return -1;
    // Feature ids share 32 bits with the key bits that do not pick the bucket.
    if (points_.size() + points.size() > (std::size_t{1} << (32 - settings_.keyBits + kMaxBucketBits)) ||
        starts_.size() > std::numeric_limits<std::uint16_t>::max())
        return -1;
    featureTarget_.insert(featureTarget_.end(), points.size(), static_cast<std::uint16_t>(starts_.size()));
    starts_.push_back(static_cast<std::uint32_t>(points_.size()));
    // Each target's own block, so adding one never moves the others.
    descriptors_.push_back(descriptors.clone());
    points_.insert(points_.end(), points.begin(), points.end());
    built_ = false;
    return TargetCount() - 1;
}

std::uint32_t TargetIndex::KeyOf(const Table& table, const std::uint8_t* descriptor) const {
    std::uint32_t key = 0;
    for (int bit : table.bits) key = (key << 1) | ((descriptor[bit >> 3] >> (bit & 7)) & 1u);
    return key;
}

const std::uint8_t* TargetIndex::DescriptorOf(std::uint32_t feature) const {
    const auto t = static_cast<std::size_t>(TargetOf(feature));
    return descriptors_[t].ptr(static_cast<int>(feature - starts_[t]));
}

int TargetIndex::TargetOf(std::uint32_t feature) const { return featureTarget_[feature]; }

void TargetIndex::Build() {
    built_ = true;
    tables_.clear();
    if (points_.empty()) return;
    // A key's first bits pick a bucket, the rest are kept beside each entry and compared
    // while the bucket is read in one sweep; the directory grows with the index so buckets
    // stay about equally full (a few cache lines), whatever the number of targets.
    const int keyBits = std::min(settings_.keyBits, Width() * 8);
    bucketBits_ = std::clamp(static_cast<int>(std::bit_width(points_.size())) -
                                 static_cast<int>(std::bit_width(static_cast<unsigned>(kFeaturesPerBucket))) + 1,
                             kMinBucketBits, std::min(kMaxBucketBits, keyBits));
    checkBits_ = keyBits - bucketBits_;
    const int tableCount = std::clamp(settings_.tables, 1, kMaxTables);
    crowdedBucket_ = static_cast<std::uint32_t>(kCrowdedTimesMean * std::max<std::size_t>(1, points_.size() >> bucketBits_));
    const int descriptorBits = Width() * 8;
    // Keys sample the bits that split the features most evenly: on line art many descriptor
    // bits are nearly always set or clear, and keys made of them pile the features into a
    // few buckets.
    std::vector<std::size_t> ones(static_cast<std::size_t>(descriptorBits), 0);
    for (std::uint32_t i = 0; i < points_.size(); ++i) {
        const std::uint8_t* d = DescriptorOf(i);
        for (int bit = 0; bit < descriptorBits; ++bit) ones[static_cast<std::size_t>(bit)] += (d[bit >> 3] >> (bit & 7)) & 1u;
    }
    std::vector<int> order(static_cast<std::size_t>(descriptorBits));
    std::iota(order.begin(), order.end(), 0);
    const double half = 0.5 * static_cast<double>(points_.size());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::abs(static_cast<double>(ones[static_cast<std::size_t>(a)]) - half) <
               std::abs(static_cast<double>(ones[static_cast<std::size_t>(b)]) - half);
    });
    const int pool = std::max(keyBits, descriptorBits * kBalancedShare / 100);
    order.resize(static_cast<std::size_t>(std::min(pool, descriptorBits)));
    const std::uint32_t checkMask = (1u << checkBits_) - 1u;
    std::vector<std::uint32_t> keys(points_.size());
    for (int t = 0; t < tableCount; ++t) {
        Table table;
        // Fixed seeds: the same targets give the same tables, and so the same results, every run.
        std::mt19937 random(kTableSeed + static_cast<std::uint32_t>(t));
        std::shuffle(order.begin(), order.end(), random);
        table.bits.assign(order.begin(), order.begin() + std::min<std::size_t>(static_cast<std::size_t>(keyBits), order.size()));
        table.offsets.assign((std::size_t{1} << bucketBits_) + 1, 0);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            keys[i] = KeyOf(table, DescriptorOf(static_cast<std::uint32_t>(i)));
            ++table.offsets[(keys[i] >> checkBits_) + 1];
        }
        std::partial_sum(table.offsets.begin(), table.offsets.end(), table.offsets.begin());
        table.entries.resize(points_.size());
        std::vector<std::uint32_t> next(table.offsets.begin(), table.offsets.end() - 1);
        for (std::size_t i = 0; i < points_.size(); ++i)
            table.entries[next[keys[i] >> checkBits_]++] =
                (static_cast<std::uint32_t>(i) << checkBits_) | (keys[i] & checkMask);
        tables_.push_back(std::move(table));
    }
}

void TargetIndex::Candidates(const std::uint8_t* query, const Probe& probe,
                             std::vector<std::uint32_t>& candidates) const {
    candidates.clear();
    const std::uint32_t checkMask = (1u << checkBits_) - 1u;
    const auto enough = static_cast<std::size_t>(settings_.candidatesPerFeature);
    std::array<std::uint32_t, kMaxTables> buckets{}, checks{};
    // The key's bucket in every table, taking the entries whose remaining key bits are near,
    // until enough candidates are in: a feature in a crowded part of descriptor space costs
    // no more than any other. Lookups are memory-bound at many targets, so every table's
    // bucket is asked for before any is read.
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const std::uint32_t key = KeyOf(tables_[t], query);
        buckets[t] = key >> checkBits_;
        checks[t] = key & checkMask;
        __builtin_prefetch(&tables_[t].offsets[buckets[t]]);
    }
    for (std::size_t t = 0; t < tables_.size(); ++t)
        __builtin_prefetch(tables_[t].entries.data() + tables_[t].offsets[buckets[t]]);
    auto read = [&](const Table& table, std::uint32_t bucket, std::uint32_t check) {
        const std::uint32_t first = table.offsets[bucket], last = table.offsets[bucket + 1];
        if (last - first > crowdedBucket_) return;
        for (std::uint32_t e = first; e < last; ++e) {
            const std::uint32_t feature = table.entries[e] >> checkBits_;
            if (feature < probe.first || feature >= probe.last ||
                !AtMostBitsSet((table.entries[e] & checkMask) ^ check, probe.checkRadius))
                continue;
            candidates.push_back(feature);
            __builtin_prefetch(DescriptorOf(feature));
        }
    };
    for (std::size_t t = 0; t < tables_.size() && candidates.size() < enough; ++t) read(tables_[t], buckets[t], checks[t]);
    // The nearer buckets of every table first, so the cap keeps the likelier candidates.
    if (probe.neighbours)
        for (std::size_t t = 0; t < tables_.size() && candidates.size() < enough; ++t)
            for (int b = 0; b < bucketBits_; ++b) read(tables_[t], buckets[t] ^ (1u << b), checks[t]);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
}

bool TargetIndex::Prepare(const FrameFeatures& frame) {
    if (frame.descriptors.empty() || descriptors_.empty() || frame.descriptors.type() != CV_8U ||
        frame.descriptors.cols != Width())
        return false;
    if (!built_) Build();
    return true;
}

std::pair<std::uint32_t, std::uint32_t> TargetIndex::RangeOf(int target) const {
    const auto t = static_cast<std::size_t>(target);
    return {starts_[t], t + 1 < starts_.size() ? starts_[t + 1] : static_cast<std::uint32_t>(points_.size())};
}

FrameMatches TargetIndex::Match(const FrameFeatures& frame) {
    FrameMatches matches;
    matches.targets.resize(starts_.size());
    if (!Prepare(frame)) return matches;

    const float sameSpot2 = settings_.sameSpotPixels * settings_.sameSpotPixels;
    // Per target, what the current frame feature found in it; `stamp` marks which feature.
    enum class Verdict : std::uint8_t { Open, Accepted, Rejected };
    std::vector<int> stamp(starts_.size(), -1), seen(starts_.size(), 0), bestDistance(starts_.size(), 0);
    std::vector<std::uint32_t> best(starts_.size(), 0);
    std::vector<Verdict> verdict(starts_.size(), Verdict::Open);
    std::vector<std::uint32_t> candidates;
    std::vector<std::pair<int, std::uint32_t>> near;  // distance, feature
    std::vector<int> touched, accepted;

    for (int q = 0; q < frame.descriptors.rows; ++q) {
        const std::uint8_t* query = frame.descriptors.ptr(q);
        Candidates(query, SharedProbe(), candidates);
        near.clear();
        for (std::uint32_t id : candidates) {
            const int distance = cv::hal::normHamming(query, DescriptorOf(id), Width());
            if (distance <= settings_.maxDistance) near.emplace_back(distance, id);
        }
        std::sort(near.begin(), near.end());

        // Per target: its nearest feature, rejected when another spot of the same picture is
        // nearly as near (the feature is ambiguous within that picture).
        touched.clear();
        for (const auto& [distance, id] : near) {
            const auto t = static_cast<std::size_t>(TargetOf(id));
            if (stamp[t] != q) {
                stamp[t] = q;
                best[t] = id;
                bestDistance[t] = distance;
                seen[t] = 1;
                verdict[t] = Verdict::Open;
                touched.push_back(static_cast<int>(t));
                continue;
            }
            if (verdict[t] != Verdict::Open || seen[t] >= kNearestPerTarget) continue;
            ++seen[t];
            const cv::Point2f d = points_[id] - points_[best[t]];
            if (d.dot(d) > sameSpot2)
                verdict[t] = bestDistance[t] < settings_.ratio * static_cast<float>(distance) ? Verdict::Accepted
                                                                                              : Verdict::Rejected;
        }
        // A target takes the match when it passed its own ratio test and is about as near as
        // the nearest target of all (the feature may belong to several: a frame that pages
        // share); each such target gets an equal part of the feature's vote.
        accepted.clear();
        const float nearest = near.empty() ? 0.0f : static_cast<float>(near.front().first);
        for (int t : touched) {
            const auto u = static_cast<std::size_t>(t);
            if (verdict[u] != Verdict::Rejected && settings_.ratio * static_cast<float>(bestDistance[u]) <= nearest)
                accepted.push_back(t);
        }
        const cv::Point2f inFrame = frame.keypoints[static_cast<std::size_t>(q)].pt;
        for (int t : accepted) {
            const auto u = static_cast<std::size_t>(t);
            TargetMatches& m = matches.targets[u];
            m.onPicture.push_back(points_[best[u]]);
            m.inFrame.push_back(inFrame);
            m.score += 1.0 / static_cast<double>(accepted.size());
        }
    }
    return matches;
}

TargetIndex TargetIndex::Focus(int target) const {
    TargetIndex focus(settings_);
    if (target < 0 || target >= TargetCount()) return focus;
    const auto [first, last] = RangeOf(target);
    focus.Add(descriptors_[static_cast<std::size_t>(target)],
              std::vector<cv::Point2f>(points_.begin() + first, points_.begin() + last));
    return focus;
}

TargetMatches TargetIndex::MatchTarget(const FrameFeatures& frame, int target) {
    TargetMatches matches;
    if (target < 0 || target >= TargetCount() || !Prepare(frame)) return matches;
    const auto [first, last] = RangeOf(target);
    const Probe probe{2, true, first, last};
    const float sameSpot2 = settings_.sameSpotPixels * settings_.sameSpotPixels;
    std::vector<std::uint32_t> candidates;
    std::vector<std::pair<int, std::uint32_t>> near;  // distance, feature
    for (int q = 0; q < frame.descriptors.rows; ++q) {
        const std::uint8_t* query = frame.descriptors.ptr(q);
        Candidates(query, probe, candidates);
        near.clear();
        for (std::uint32_t id : candidates) {
            const int distance = cv::hal::normHamming(query, DescriptorOf(id), Width());
            if (distance <= settings_.maxDistance) near.emplace_back(distance, id);
        }
        if (near.empty()) continue;
        std::sort(near.begin(), near.end());
        // The nearest stands unless another spot of the picture is nearly as near.
        const auto& [bestDistance, best] = near.front();
        bool accepted = true;
        for (std::size_t k = 1; k < near.size() && k < static_cast<std::size_t>(kNearestPerTarget); ++k) {
            const cv::Point2f d = points_[near[k].second] - points_[best];
            if (d.dot(d) <= sameSpot2) continue;
            accepted = static_cast<float>(bestDistance) < settings_.ratio * static_cast<float>(near[k].first);
            break;
        }
        if (!accepted) continue;
        matches.onPicture.push_back(points_[best]);
        matches.inFrame.push_back(frame.keypoints[static_cast<std::size_t>(q)].pt);
        matches.score += 1.0;
    }
    return matches;
}

TargetMatches TargetIndex::Nearest(const FrameFeatures& frame, int target, int maxDistance) {
    TargetMatches matches;
    if (target < 0 || target >= TargetCount() || !Prepare(frame)) return matches;
    const auto [first, last] = RangeOf(target);
    const Probe probe{1, false, first, last};
    std::vector<std::uint32_t> candidates;
    for (int q = 0; q < frame.descriptors.rows; ++q) {
        const std::uint8_t* query = frame.descriptors.ptr(q);
        Candidates(query, probe, candidates);
        int bestDistance = maxDistance + 1;
        std::uint32_t best = 0;
        for (std::uint32_t id : candidates) {
            const int distance = cv::hal::normHamming(query, DescriptorOf(id), Width());
            if (distance < bestDistance) bestDistance = distance, best = id;
        }
        if (bestDistance > maxDistance) continue;
        matches.onPicture.push_back(points_[best]);
        matches.inFrame.push_back(frame.keypoints[static_cast<std::size_t>(q)].pt);
    }
    return matches;
}

std::size_t TargetIndex::MemoryBytes() const {
    std::size_t bytes = points_.size() * (Width() + sizeof(cv::Point2f) + sizeof(std::uint16_t)) +
                        starts_.size() * sizeof(std::uint32_t);
    for (const Table& table : tables_)
        bytes += (table.offsets.size() + table.entries.size()) * sizeof(std::uint32_t) + table.bits.size() * sizeof(int);
    return bytes;
}

}  // namespace orv::vision
