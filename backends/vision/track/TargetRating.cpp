/*
 * Rates a picture by four measures taken on a grey copy 640 pixels wide: the number of ORB
 * features, how widely they spread, how few have a look-alike elsewhere, and the grey contrast.
 * RateTarget stores each measure in the rating, weighs them into one score, and then tests them
 * again one by one to choose the hints. An empty or too thin picture returns early with a single
 * hint and a score of 0.
 */
#include "backends/vision/track/TargetRating.h"

#include "backends/vision/track/TargetModel.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace orv::vision {
namespace {

constexpr int kWidth = 640;
constexpr int kGrid = 9;  // thirds of the picture are 3x3 cells each
constexpr int kFeaturesPerCell = 8;
constexpr int kWantedFeatures = 1200;
constexpr int kSameSpotPixels = 10;
constexpr float kLookAlikeBits = 45.0f;  // of 256: closer than this, two ORB features are easily confused

// The picture in thirds, for hints that say where detail is missing.
constexpr std::array<const char*, 9> kRegionNames{"top-left", "top",    "top-right",   "left",        "middle",
                                                  "right",    "bottom-left", "bottom", "bottom-right"};

// The row is divided before it is multiplied, so the fraction is dropped first: cell (7, 2) gives
// (2 * 3 / 9) * 3 + 7 * 3 / 9 = 0 + 2, the top-right region.
std::size_t RegionOfCell(int cx, int cy) { return static_cast<std::size_t>((cy * 3 / kGrid) * 3 + cx * 3 / kGrid); }

}  // namespace

TargetRating RateTarget(const cv::Mat& picture) {
    TargetRating rating;
    if (picture.empty()) {
        rating.hints.push_back("the picture is empty");
        return rating;
    }
    // Must come before the resize: with the width fixed at 640, the aspect limit is what keeps the
    // height to about 2560.
    if (!IsTrackableAspect(picture.size())) {
        rating.hints.push_back("the picture, " + UntrackableAspectReason(picture.size()) +
                               ": make it closer to a square");
        return rating;
    }
    cv::Mat gray;
    // A one-channel picture is shared, not copied; others are read in OpenCV's blue, green, red
    // order.
    if (picture.channels() == 1) gray = picture; else cv::cvtColor(picture, gray, cv::COLOR_BGR2GRAY);
    const double toWidth = static_cast<double>(kWidth) / gray.cols;
    cv::resize(gray, gray, {}, toWidth, toWidth, toWidth < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);

    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    cv::ORB::create(4000, 1.25f, 4)->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
    rating.features = static_cast<int>(keypoints.size());

    std::array<int, kGrid * kGrid> cells{};
    for (const cv::KeyPoint& k : keypoints) {
        // x = 320 of 640 gives 4.5, so column 4, the middle one. The clamp keeps a point on the
        // very edge inside the array.
        const int cx = std::clamp(static_cast<int>(k.pt.x * kGrid / gray.cols), 0, kGrid - 1);
        const int cy = std::clamp(static_cast<int>(k.pt.y * kGrid / gray.rows), 0, kGrid - 1);
        ++cells[static_cast<std::size_t>(cy * kGrid + cx)];
    }
    std::array<int, 9> emptyByRegion{}, cellsByRegion{};
    int filled = 0;
    for (int cy = 0; cy < kGrid; ++cy)
        for (int cx = 0; cx < kGrid; ++cx) {
            ++cellsByRegion[RegionOfCell(cx, cy)];
            // A cell with 8 features counts as filled, one with 7 as empty.
            if (cells[static_cast<std::size_t>(cy * kGrid + cx)] >= kFeaturesPerCell)
                ++filled;
            else
                ++emptyByRegion[RegionOfCell(cx, cy)];
        }
    rating.spread = static_cast<double>(filled) / (kGrid * kGrid);

    // Repetition: a feature whose nearest look-alike sits elsewhere on the picture.
    int lookAlikes = 0;
    // With one or two features nothing is compared, and unique comes out as 1.
    if (keypoints.size() > 2) {
        std::vector<std::vector<cv::DMatch>> near;
        // The descriptors are matched against themselves, so the nearest matches are often the
        // feature itself and the same corner found at another scale. Asking for four leaves room
        // to look past these.
        cv::BFMatcher(cv::NORM_HAMMING).knnMatch(descriptors, descriptors, near, 4);
        for (const std::vector<cv::DMatch>& n : near)
            for (const cv::DMatch& m : n) {
                const cv::Point2f d = keypoints[static_cast<std::size_t>(m.trainIdx)].pt -
                                      keypoints[static_cast<std::size_t>(m.queryIdx)].pt;
                // Compares squares to avoid a root: an offset of (6, 8) gives 100, which still
                // counts as the same spot.
                if (d.dot(d) <= kSameSpotPixels * kSameSpotPixels) continue;
                if (m.distance < kLookAlikeBits) ++lookAlikes;
                // Only the nearest match beyond the spot is judged, so a feature counts at most
                // once and unique stays within 0 and 1. A feature whose four matches all lie close
                // by counts as unique.
                break;
            }
    }
    rating.unique = keypoints.empty() ? 0.0 : 1.0 - static_cast<double>(lookAlikes) / keypoints.size();

    cv::Scalar mean, deviation;
    cv::meanStdDev(gray, mean, deviation);
    // A grey deviation of 30 gives 0.5, and 60 or more gives 1.
    rating.contrast = std::min(1.0, deviation[0] / 60.0);

    const double count = std::min(1.0, static_cast<double>(rating.features) / kWantedFeatures);
    // The weights add up to 1. With count 0.5, spread 0.5, unique 0.9 and contrast 0.5 the sum is
    // 0.175 + 0.15 + 0.18 + 0.075 = 0.58, a score of 58.
    const double score = 100.0 * (0.35 * count + 0.30 * rating.spread + 0.20 * rating.unique + 0.15 * rating.contrast);
    rating.score = std::clamp(static_cast<int>(std::lround(score)), 0, 100);

    if (rating.features < kWantedFeatures)
        rating.hints.push_back("only " + std::to_string(rating.features) + " features (want " +
                               std::to_string(kWantedFeatures) +
                               "): add fine detail such as outlines, small shapes, labels and texture");
    // A region has 9 cells, so the hint appears from 5 poor cells on: 5 * 2 > 9, but 4 * 2 is not.
    for (std::size_t region = 0; region < kRegionNames.size(); ++region)
        if (emptyByRegion[region] * 2 > cellsByRegion[region])
            rating.hints.push_back(std::string("the ") + kRegionNames[region] +
                                   " is nearly featureless: draw something with corners there");
    if (rating.unique < 0.8)
        rating.hints.push_back(std::to_string(static_cast<int>(std::lround(100 * (1 - rating.unique)))) +
                               "% of features repeat elsewhere: break up repeated patterns, tiles and identical icons");
    if (rating.contrast < 0.6)
        rating.hints.push_back("low contrast (grey deviation " + std::to_string(static_cast<int>(deviation[0])) +
                               "): use darker outlines and a wider range from light to dark");
    return rating;
}

}  // namespace orv::vision
