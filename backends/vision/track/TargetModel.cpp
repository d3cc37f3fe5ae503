/*
 * Turns a grey picture into feature descriptors and positions gathered from several resized and
 * squashed views of it. PrepareTargetModel first makes a working copy of bounded size, then
 * AddView runs one shared detector on each view and appends what it finds to the model. Positions
 * travel back through the same steps in reverse: view, resized picture, working copy, original.
 * Points and descriptors must grow together, since row i of the descriptors belongs to point i.
 */
#include "backends/vision/track/TargetModel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orv::vision {
namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Carries on from the hash it is given, so chained calls equal one pass over the joined bytes, and
// their order changes the result.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

// Hashes the bytes of the object itself, so it suits plain numbers and enums. A vector passed here
// would have its pointers hashed and not its elements, which is why Hash() loops over the scales.
template <typename T>
std::uint64_t Mix(std::uint64_t hash, const T& value) {
    return Mix(hash, &value, sizeof value);
}

// Maps a point of an image resized by `scale` back to the image it came from (OpenCV's resize
// aligns pixel centres, not pixel edges).
cv::Point2f Unscale(cv::Point2f p, double scale) {
    // With scale 0.5, x = 10 gives 10.5 / 0.5 - 0.5 = 20.5, the middle of source pixels 20 and 21
    // that were merged into it.
    return {static_cast<float>((p.x + 0.5) / scale - 0.5), static_cast<float>((p.y + 0.5) / scale - 0.5)};
}

// Adds the features of `working` resized by `scale` and then squashed by the 2x2 `squash`,
// with their positions mapped back onto `working`.
void AddView(const cv::Mat& working, double scale, const cv::Matx22d& squash, cv::Feature2D& features,
             TargetModel& model) {
    cv::Mat picture;
    cv::resize(working, picture, {}, scale, scale, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);

    const std::vector<cv::Point2f> corners{{0, 0},
                                           {float(picture.cols), 0},
                                           {float(picture.cols), float(picture.rows)},
                                           {0, float(picture.rows)}};
    // The bare squash can send corners to negative coordinates. At 45 degrees with squash 0.45 the
    // matrix is (0.725, -0.275; -0.275, 0.725), so the corner (w, 0) lands at y = -0.275w. The
    // bounding box measures this, and toView shifts the result back to start at (0, 0).
    const cv::Matx23d squashOnly(squash(0, 0), squash(0, 1), 0, squash(1, 0), squash(1, 1), 0);
    std::vector<cv::Point2f> placed;
    cv::transform(corners, placed, squashOnly);
    const cv::Rect box = cv::boundingRect(placed);
    const cv::Matx23d toView(squash(0, 0), squash(0, 1), -box.x, squash(1, 0), squash(1, 1), -box.y);

    cv::Mat view = picture;
    cv::Mat mask(picture.size(), CV_8U, cv::Scalar(255));
    if (squash != cv::Matx22d::eye()) {
        cv::Mat smooth;
        cv::GaussianBlur(picture, smooth, {0, 0}, 0.8);  // the squash would alias fine detail
        cv::warpAffine(smooth, view, toView, box.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        // A slanted outline leaves parts of the box filled with replicated border pixels; the mask
        // keeps the detector from taking features there.
        mask = cv::Mat::zeros(box.size(), CV_8U);
        cv::transform(corners, placed, toView);
        std::vector<cv::Point> outline;
        for (const cv::Point2f& p : placed) outline.emplace_back(cvRound(p.x), cvRound(p.y));
        cv::fillConvexPoly(mask, outline, 255);
    }

    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    features.detectAndCompute(view, mask, keypoints, descriptors);
    // Leaves before either list is touched, so points and descriptors stay in step.
    if (keypoints.empty()) return;

    cv::Matx23d back;
    // For an unsquashed view toView is the identity, so this changes nothing and the same path
    // serves both kinds.
    cv::invertAffineTransform(toView, back);
    std::vector<cv::Point2f> inView, onPicture;
    for (const cv::KeyPoint& k : keypoints) inView.push_back(k.pt);
    cv::transform(inView, onPicture, back);
    for (const cv::Point2f& p : onPicture) model.points.push_back(Unscale(p, scale));
    model.descriptors.push_back(descriptors);
}

}  // namespace

bool IsTrackableAspect(cv::Size size) {
    if (size.width <= 0 || size.height <= 0) return false;
    return std::max(size.width, size.height) <= kMaxTargetAspect * std::min(size.width, size.height);
}

std::string UntrackableAspectReason(cv::Size size) {
    // The lower bound of 1 avoids a division by zero for an empty size.
    const int shorter = std::max(1, std::min(size.width, size.height));
    const double aspect = static_cast<double>(std::max(size.width, size.height)) / shorter;
    char text[160];
    std::snprintf(text, sizeof text, "%dx%d pixels, %.1f:1, is too thin to track (at most %.0f:1)", size.width,
                  size.height, aspect, kMaxTargetAspect);
    return text;
}

std::uint64_t TargetModelSettings::Hash() const {
    std::uint64_t hash = kFnvOffset;
    hash = Mix(hash, features);
    hash = Mix(hash, workingWidth);
    for (double s : scales) hash = Mix(hash, s);
    hash = Mix(hash, tiltSquash);
    for (double s : tiltScales) hash = Mix(hash, s);
    hash = Mix(hash, featuresPerView);
    return hash;
}

std::uint64_t HashImage(const cv::Mat& image) {
    std::uint64_t hash = Mix(kFnvOffset, image.cols);
    hash = Mix(hash, image.rows);
    hash = Mix(hash, image.type());
    // Goes row by row because a Mat may have padding after each row, or be a window into a larger
    // one; only the picture's own bytes may count.
    for (int y = 0; y < image.rows; ++y) hash = Mix(hash, image.ptr(y), image.cols * image.elemSize());
    return hash;
}

TargetModel PrepareTargetModel(const cv::Mat& gray, const TargetModelSettings& settings) {
    TargetModel model;
    model.size = gray.size();
    model.imageHash = HashImage(gray);

    // Features are found on a working copy of a fixed width and mapped back to the original; its
    // height is bounded too, so no aspect can make it large.
    const double toWorking = std::min(static_cast<double>(settings.workingWidth) / gray.cols,
                                      settings.workingWidth * kMaxTargetAspect / gray.rows);
    cv::Mat working;
    // For 1000x2000 the width decides: 960 / 1000 = 0.96. For 100x800 the height bound decides:
    // 3840 / 800 = 4.8 and not 9.6.
    cv::resize(gray, working, {}, toWorking, toWorking, toWorking < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);

    cv::Ptr<cv::Feature2D> features = MakeFeatures(settings.features, settings.featuresPerView, 3);
    // The default settings give 5 upright views and 2 x 4 tilted ones, 13 in all.
    for (double s : settings.scales) AddView(working, s, cv::Matx22d::eye(), *features, model);
    for (double s : settings.tiltScales)
        for (double degrees : {0.0, 45.0, 90.0, 135.0}) {
            // Squash along the direction `degrees`: R^T * diag(squash, 1) * R.
            const double a = degrees * CV_PI / 180.0, c = std::cos(a), n = std::sin(a);
            // At 0 degrees r is the identity and only x shrinks; at 90 degrees only y does.
            const cv::Matx22d r(c, n, -n, c);
            AddView(working, s, r.t() * cv::Matx22d(settings.tiltSquash, 0, 0, 1) * r, *features, model);
        }
    // AddView leaves positions on the working copy, so this last step runs once, after all views
    // are in.
    for (cv::Point2f& p : model.points) p = Unscale(p, toWorking);
    return model;
}

}  // namespace orv::vision
