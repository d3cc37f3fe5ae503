/*
 * Maps each feature kind to a configured OpenCV detector and to a text name, and names back to
 * kinds.
 */
#include "backends/vision/track/FeatureKind.h"

namespace orv::vision {

// Only ORB uses the two numbers; a value outside the enum yields an empty pointer.
cv::Ptr<cv::Feature2D> MakeFeatures(FeatureKind kind, int maxFeatures, int pyramidLevels) {
    switch (kind) {
        case FeatureKind::Orb:
            return cv::ORB::create(maxFeatures, 1.25f, pyramidLevels, 19, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
        case FeatureKind::Akaze: return cv::AKAZE::create(cv::AKAZE::DESCRIPTOR_MLDB, 0, 3, 0.002f, 3, 3);
        case FeatureKind::Brisk: return cv::BRISK::create(40, 3);
    }
    return {};
}

std::string_view FeatureName(FeatureKind kind) {
    switch (kind) {
        case FeatureKind::Orb: return "orb";
        case FeatureKind::Akaze: return "akaze";
        case FeatureKind::Brisk: return "brisk";
    }
    return "?";
}

std::optional<FeatureKind> ParseFeatureKind(std::string_view name) {
    // Matching is exact, so "ORB" gives nullopt; a new kind must be added here too.
    for (FeatureKind kind : {FeatureKind::Orb, FeatureKind::Akaze, FeatureKind::Brisk})
        if (FeatureName(kind) == name) return kind;
    return std::nullopt;
}

}  // namespace orv::vision
