#pragma once
// One index over the prepared features of every target, so a frame's features are looked up
// once whatever the number of targets. Binary descriptors are hashed into several tables by
// sampled bits (locality-sensitive hashing, keys one bit away included), each entry tagged
// with its target. A lookup yields, per target, the frame features whose nearest feature of
// that target passes a ratio test within the target and is about as near as the nearest of
// any target; and a score that ranks the targets: each such match counts less the more
// targets share it, so features many targets have in common (a frame around pages) do not
// decide which target is in view.
//
// Memory per prepared feature: its descriptor, its position, its target's id and 4 bytes per
// table. A lookup reads one bucket of about 32 entries per table and at most
// `candidatesPerFeature` descriptors, however many targets there are, so its cost grows only
// as the index outgrows the processor's caches.

#include "backends/vision/track/FeatureKind.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

struct TargetIndexSettings {
    float ratio = 0.8f;         // a target's best match must beat its best elsewhere on the picture by this
    float sameSpotPixels = 12;  // views of one spot at other scales lie this close on the picture
    int maxDistance = 80;       // Hamming bits; farther features do not match at all
    int tables = 16;            // hash tables
    int keyBits = 20;           // descriptor bits sampled per key (at most 24)
    int candidatesPerFeature = 96;  // a frame feature's lookup stops once this many are found
};

// The putative matches of one target in one frame.
struct TargetMatches {
    std::vector<cv::Point2f> onPicture;  // on the reference picture
    std::vector<cv::Point2f> inFrame;    // the frame feature it matched
    double score = 0.0;
};

// Every target's matches in one frame.
struct FrameMatches {
    std::vector<TargetMatches> targets;  // by target id

    // Target ids with at least `minMatches` matches, best score first (ties: lower id first).
    std::vector<int> Ranked(int minMatches) const;
};

class TargetIndex {
public:
    explicit TargetIndex(const TargetIndexSettings& settings = {}) : settings_(settings) {}

    // Adds a target's features (one CV_8U descriptor row per point, of the same width as the
    // targets before it); returns its id, counting from 0, or -1 when they do not fit.
    int Add(const cv::Mat& descriptors, const std::vector<cv::Point2f>& points);

    // Builds the tables over the targets added so far (about 1.5 ms a target). A lookup after
    // targets were added builds them itself when this was not called since.
    void Build();

    // Matches a frame's features against every target.
    FrameMatches Match(const FrameFeatures& frame);

    // Matches a frame's features against one target only, with a wider lookup: the buckets one
    // key bit away too, and entries up to two bits away in the rest of the key. Descriptors of
    // a blurred or bent print lie farther from the picture's than the shared lookup reaches.
    // Each match passed the ratio test within the target. It reads many more buckets per
    // feature, which is cheap only while the tables fit in the processor's caches: on an index
    // of many targets, ask a `Focus` of the one expected in view (one lost a moment ago).
    TargetMatches MatchTarget(const FrameFeatures& frame, int target);

    // An index of one target alone (its id there is 0), with the same settings.
    TargetIndex Focus(int target) const;

    // Each frame feature's nearest feature of one target within `maxDistance`, with no ratio
    // test (for a rough match of a target too small or slanted to be detected).
    TargetMatches Nearest(const FrameFeatures& frame, int target, int maxDistance);

    int TargetCount() const { return static_cast<int>(starts_.size()); }
    std::size_t FeatureCount() const { return points_.size(); }
    // Bytes held for the features and the tables.
    std::size_t MemoryBytes() const;

private:
    struct Table {
        std::vector<int> bits;              // descriptor bit sampled for each key bit, most significant first
        std::vector<std::uint32_t> offsets;  // bucket b's entries are [offsets[b], offsets[b + 1])
        std::vector<std::uint32_t> entries;  // feature id << checkBits_ | the key's low bits
    };

    // Which entries a lookup takes: their key's bucket (and, when `neighbours`, the buckets one
    // bit away), entries whose remaining key bits differ in at most `checkRadius` places, and
    // only features in [first, last).
    struct Probe {
        int checkRadius = 1;
        bool neighbours = false;
        std::uint32_t first = 0, last = 0;
    };

    // Whether a frame's descriptors fit the index; builds the tables on the first lookup.
    bool Prepare(const FrameFeatures& frame);
    Probe SharedProbe() const { return {1, false, 0, static_cast<std::uint32_t>(points_.size())}; }
    // The features a probe finds for `query` in the tables, each once, in id order.
    void Candidates(const std::uint8_t* query, const Probe& probe, std::vector<std::uint32_t>& candidates) const;
    // Features of one target: [first, last).
    std::pair<std::uint32_t, std::uint32_t> RangeOf(int target) const;
    std::uint32_t KeyOf(const Table& table, const std::uint8_t* descriptor) const;
    int TargetOf(std::uint32_t feature) const;
    const std::uint8_t* DescriptorOf(std::uint32_t feature) const;
    int Width() const { return descriptors_.empty() ? 0 : descriptors_.front().cols; }

    TargetIndexSettings settings_;
    std::vector<cv::Mat> descriptors_;    // per target, one row per feature
    std::vector<cv::Point2f> points_;     // on each target's picture, in the same order
    std::vector<std::uint32_t> starts_;   // first feature of each target
    std::vector<std::uint16_t> featureTarget_;  // the target of each feature
    std::vector<Table> tables_;
    int bucketBits_ = 0;  // leading key bits that pick the bucket
    int checkBits_ = 0;   // the key's other bits, kept in each entry
    // A bucket fuller than this holds a pattern common to many features (a plain edge, a
    // corner of a line): it tells little and would cost much, so lookups skip it.
    std::uint32_t crowdedBucket_ = 0;
    bool built_ = false;
};

}  // namespace orv::vision
