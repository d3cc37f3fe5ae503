#include "backends/vision/track/ImageTracker.h"

#include "backends/vision/track/FeatureCache.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/OpenCvThreads.h"
#include "backends/vision/track/PlanarPose.h"
#include "engine/diag/Log.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <utility>
#include <cstdlib>

namespace orv::vision {
namespace {

constexpr double kDefaultFrameSeconds = 1.0 / 30.0;

// Two quads in a frame show the same print when the centre of either lies inside the other.
bool SamePlace(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
    const auto centre = [](const std::array<cv::Point2f, 4>& q) { return (q[0] + q[1] + q[2] + q[3]) * 0.25f; };
    const auto inside = [](const std::array<cv::Point2f, 4>& q, cv::Point2f p) {
        return cv::pointPolygonTest(std::vector<cv::Point2f>(q.begin(), q.end()), p, false) >= 0;
    };
    return inside(a, centre(b)) || inside(b, centre(a));
}

}  // namespace

ImageTracker::ImageTracker(const ImageTrackerSettings& settings)
    : settings_(settings),
      detector_(settings.detector),
      inkDetector_([&] {
          DetectorSettings ink = settings.detector;
          ink.maxFeatures = settings.ink.frameFeatures;
          return ink;
      }()),
      fillDetector_([&] {
          DetectorSettings fill = settings.detector;
          fill.maxFeatures = settings.ink.fillFeatures;
          return fill;
      }()),
      magnifiedDetector_([&] {
          DetectorSettings magnified = settings.detector;
          magnified.pyramidLevels = settings.magnified.pyramidLevels;
          magnified.maxFeatures = settings.magnified.maxFeatures;
          magnified.minInliers = settings.magnified.minInliers;
          return magnified;
      }()),
      index_(settings.index),
      inkIndex_(settings.index),
      quality_(settings.quality) {
    RunOpenCvOnCallingThreads();
    settings_.model.features = settings.detector.features;  // both sides must describe alike
}

int ImageTracker::AddTarget(const TargetDefinition& target) {
    if (target.name.empty()) {
        Log::Error("tracker: a target needs a name");
        return -1;
    }
    if (!target.image.IsWellFormed()) {
        Log::Error("tracker: target '", target.name, "' has no usable image (", target.image.width, "x",
                   target.image.height, ", ", target.image.pixels.size(), " bytes)");
        return -1;
    }
    if (!(target.widthMetres > 0.0)) {
        Log::Error("tracker: target '", target.name, "' needs a positive printed width, not ", target.widthMetres);
        return -1;
    }
    if (!IsTrackableAspect({target.image.width, target.image.height})) {
        Log::Error("tracker: target '", target.name, "' is refused: its picture, ",
                   UntrackableAspectReason({target.image.width, target.image.height}));
        return -1;
    }
    const cv::Mat gray = GrayOf(target.image);
    const auto prepare = [&](const cv::Mat& picture) {
        return settings_.cacheFolder.empty() ? PrepareTargetModel(picture, settings_.model)
                                             : FeatureCache(settings_.cacheFolder).Prepare(picture, settings_.model);
    };
    const TargetModel model = prepare(gray);
    if (static_cast<int>(model.points.size()) < 4 * settings_.detector.minInliers) {
        Log::Error("tracker: target '", target.name, "' has too little texture to be recognised (",
                   model.points.size(), " features)");
        return -1;
    }
    if (index_.Add(model.descriptors, model.points) < 0) {
        Log::Error("tracker: the features of target '", target.name, "' do not fit the index (",
                   index_.FeatureCount(), " features held)");
        return -1;
    }
    TargetState state;
    if (IsLineArt(gray)) {
        const int stroke = ReferenceStroke(gray.cols, settings_.ink);
        const cv::Mat ink = InkImage(gray, stroke, settings_.ink);
        const TargetModel inkModel = prepare(ink);
        state.inkId = inkIndex_.Add(inkModel.descriptors, inkModel.points);
        if (state.inkId >= 0) {
            inkTargets_.push_back(static_cast<int>(targets_.size()));
            state.inkReference = ReferencePicture(ink);
        } else {
            Log::Warning("tracker: target '", target.name, "' is looked for on the gray frame only (its ink's features do not fit)");
        }
    }
    state.name = target.name;
    state.widthMetres = target.widthMetres;
    state.size = model.size;
    state.reference = ReferencePicture(gray);
    state.track = FlowTrack(settings_.flow);
    for (OneEuroFilter& f : state.filters) f = OneEuroFilter(settings_.filter);
    targets_.push_back(std::move(state));
    return static_cast<int>(targets_.size()) - 1;
}

std::size_t ImageTracker::TargetBytes() const {
    std::size_t bytes = index_.MemoryBytes() + inkIndex_.MemoryBytes();
    for (const TargetState& t : targets_)
        for (const ReferencePicture* r : {&t.reference, &t.inkReference})
            bytes += r->DeflatedBytes() + r->InflatedBytes();
    return bytes;
}

void ImageTracker::Reset() {
    for (TargetState& t : targets_) {
        t.track.Clear();
        t.found = false;
        t.unseenFrames = 0;
        t.framesSinceReverify = 0;
        t.framesSinceAnchor = 0;
        t.anchorFailures = 0;
        t.framesSinceSearch = 0;
        t.framesUnfollowed = 0;
        t.followed = false;
        t.inked = false;
        t.filled = false;
        t.reference.Release();
        t.inkReference.Release();
        t.focus.reset();
        for (OneEuroFilter& f : t.filters) f.Reset();
    }
    inkSearches_ = 0;
    magnifiedSearches_ = 0;
    previous_ = {};
    previousTime_ = 0.0;
    quality_.Reset();
}

// The frame's pictures: the gray frame, its ink images once a line-art target needs them, and
// its flow pyramid once a target is followed or seeded.
struct ImageTracker::Frame {
    const CameraFrame& camera;
    const InkSettings& inkSettings;
    cv::Mat gray;
    std::array<cv::Mat, 2> inks;  // the ink over the closing's level, and over the fill's
    FlowPyramid current;

    const cv::Mat& Ink(bool filled) {
        cv::Mat& ink = inks[filled];
        if (ink.empty())
            ink = InkImage(MatView(camera), inkSettings.frameStroke, inkSettings, filled ? InkLevel::Fill : InkLevel::Closing);
        return ink;
    }
    const cv::Mat& PictureOf(const TargetState& t) { return t.inked ? Ink(t.filled) : gray; }
};

// Each frame runs three phases over every target: follow the ones already followed (flow, then
// a check against the picture), search for the others and for those the follow gave up on
// (detection, verification, seeding), and report what was learnt.
TrackingResult ImageTracker::Process(const CameraFrame& camera) {
    const auto start = std::chrono::steady_clock::now();
    TrackingResult result;
    result.frameIndex = camera.index;
    result.targets.resize(targets_.size());

    const bool wellFormed = camera.IsWellFormed();
    if (!wellFormed)
        Log::Error("tracker: frame ", camera.index, " is malformed (", camera.width, "x", camera.height, ", ",
                   camera.pixels.size(), " bytes, ", camera.ExpectedSize(), " expected)");
    if (!wellFormed || !AcceptFrameSize(camera, "tracker", skippedSize_)) {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            TargetObservation& out = result.targets[i];
            out.name = targets_[i].name;
            out.targetIndex = static_cast<int>(i);
            out.found = targets_[i].found;
        }
        return result;
    }

    Frame frame{camera, settings_.ink, GrayOf(camera), {}, {}};
    if (frame.gray.size() != frameSize_) {
        Reset();
        frameSize_ = frame.gray.size();
    }
    double dt = camera.timeSeconds - previousTime_;
    if (!(dt > 0.0) || dt > 1.0) dt = kDefaultFrameSeconds;
    previousTime_ = camera.timeSeconds;

    const bool following =
        std::any_of(targets_.begin(), targets_.end(), [](const TargetState& t) { return t.track.IsActive(); });
    if (following) frame.current = BuildFlowPyramid(frame.gray, settings_.flow);

    std::vector<TargetFrame> steps(targets_.size());
    for (std::size_t i = 0; i < targets_.size(); ++i) Follow(targets_[i], frame, following, steps[i]);

    if (std::any_of(steps.begin(), steps.end(), [](const TargetFrame& s) { return s.search; })) Search(frame, steps);

    for (std::size_t i = 0; i < targets_.size(); ++i) {
        FinishFrame(targets_[i], frame, steps[i]);
        result.targets[i].targetIndex = static_cast<int>(i);
        Report(targets_[i], steps[i].measured, dt, camera.intrinsics, result.targets[i]);
    }
    if (std::none_of(steps.begin(), steps.end(), [](const TargetFrame& s) { return s.measured; })) {
        std::optional<PartialMatch> partial;
        const int candidate = quality_.PartialMatchTarget(static_cast<int>(targets_.size()));
        if (candidate >= 0)
            partial = FindPartialMatch(detector_, frame.gray, index_, candidate, targets_[static_cast<std::size_t>(candidate)].size,
                                       targets_[static_cast<std::size_t>(candidate)].widthMetres, camera.intrinsics);
        result.quality = quality_.Measure(frame.gray, candidate, partial);
    }
    previous_ = std::move(frame.current);
    result.costMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// Follows a followed target by flow and checks it against its picture; one not followed, or
// one the follow gives up on or that is due a check, is marked for the search. While one target
// is followed, searching for the others every frame would cost a full detection each frame;
// they are looked for now and then instead.
void ImageTracker::Follow(TargetState& t, Frame& frame, bool following, TargetFrame& step) {
    if (!t.track.IsActive()) {
        step.search = !following || ++t.framesSinceSearch >= settings_.searchWhileTrackingEveryFrames;
        return;
    }
    if (!t.track.Step(previous_, frame.current, t.size, frameSize_, settings_.detector.quad)) {
        step.search = true;
        return;
    }
    // After a failed correction, check again every frame until the picture agrees.
    if (settings_.anchorEveryFrames > 0 &&
        (++t.framesSinceAnchor >= settings_.anchorEveryFrames || t.anchorFailures > 0)) {
        t.framesSinceAnchor = 0;
        const bool agrees = CheckAgainstPicture(t, frame);
        t.anchorFailures = agrees ? 0 : t.anchorFailures + 1;
        if (t.anchorFailures > settings_.anchorFailuresAllowed) {
            // The points follow something that no longer looks like the picture (a hand).
            t.track.Clear();
            t.anchorFailures = 0;
            step.search = true;
            return;
        }
        // Unconfirmed: not shown, followed on and checked again next frame.
        if (!agrees) return;
    }
    step.measured = true;
    step.search =
        ++t.framesSinceReverify >= settings_.reverifyEveryFrames && t.track.Points() < settings_.reverifyBelowPoints;
}

bool ImageTracker::CheckAgainstPicture(TargetState& t, Frame& frame) {
    if (t.track.Anchor(t.Reference(), frame.PictureOf(t), frameSize_, settings_.detector.quad)) return true;
    if (t.inkId < 0) return false;
    // The page may have been coloured, scribbled over or had its colour washed out: its other
    // looks (gray, plain ink, fill ink).
    const bool inked = t.inked, filled = t.filled;
    for (const auto& [otherInked, otherFilled] : {std::pair{false, false}, {true, false}, {true, true}}) {
        if (otherInked == inked && otherFilled == filled) continue;
        t.inked = otherInked;
        t.filled = otherFilled;
        if (t.track.Anchor(t.Reference(), frame.PictureOf(t), frameSize_, settings_.detector.quad)) return true;
    }
    t.inked = inked;
    t.filled = filled;
    return false;
}

void ImageTracker::Search(Frame& frame, std::vector<TargetFrame>& steps) {
    const FrameFeatures features = detector_.Extract(frame.gray);
    const FrameMatches matches = index_.Match(features);
    // A followed target due a check is tried by itself; of the others, only the few that
    // the frame's features point to most, so the work per frame stays bounded.
    std::vector<int> verify;
    int budget = settings_.verifyPerFrame;
    for (int i : matches.Ranked(detector_.MinInliers()))
        if (steps[static_cast<std::size_t>(i)].search && !targets_[static_cast<std::size_t>(i)].track.IsActive() &&
            budget-- > 0)
            verify.push_back(i);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (!steps[i].search) continue;
        targets_[i].framesSinceReverify = 0;
        targets_[i].framesSinceSearch = 0;
        if (targets_[i].track.IsActive()) verify.push_back(static_cast<int>(i));
    }
    std::vector<Candidate> found;
    for (int v : verify) TryVerify(v, matches.targets[static_cast<std::size_t>(v)], false, false, found);
    VerifyOnInk(frame, steps, found);
    VerifyRecentlyLost(features, steps, found);
    if (found.empty()) VerifyMagnified(frame, steps, found);
    SeedFromDetections(frame, std::move(found), steps);
}

// Line-art targets are also looked for on the frame's inks, where colour does not hide them:
// the few their features point to most, and the followed ones due a check. Every searching
// frame, on the plain ink (lines over crayon) and the fill ink (lines under dense dark
// scribbles, with fewer features, which keeps the cost down) in turn.
void ImageTracker::VerifyOnInk(Frame& frame, const std::vector<TargetFrame>& steps, std::vector<Candidate>& found) {
    bool inkDue = false, urgentFilled = false, urgentPlain = false;
    for (int i : inkTargets_) {
        const TargetState& t = targets_[static_cast<std::size_t>(i)];
        const bool search = steps[static_cast<std::size_t>(i)].search;
        inkDue = inkDue || search;
        if (search && (t.track.IsActive() || RecentlyLost(t))) (t.filled ? urgentFilled : urgentPlain) = true;
    }
    if (!inkDue) return;
    // The fill ink on every other search, and on all of them while only pages found on it are
    // followed or were just lost. A blank page's fill ink differs from its plain ink only where
    // lines crowd (under 1 % of the page), so a frame's fill ink is matched against the plain
    // ink's index and checked against its picture: an index of its own for 21 pages held 12 MB
    // more and found the same.
    const bool filled = !inkTargets_.empty() && (++inkSearches_ % 2 == 0 || (urgentFilled && !urgentPlain));
    const Detector& inkDetector = filled ? fillDetector_ : inkDetector_;
    const FrameMatches inkMatches = inkIndex_.Match(inkDetector.Extract(frame.Ink(filled)));
    int inkBudget = settings_.verifyPerFrame;
    for (int k : inkMatches.Ranked(detector_.MinInliers())) {
        const int i = inkTargets_[static_cast<std::size_t>(k)];
        if (steps[static_cast<std::size_t>(i)].search && !targets_[static_cast<std::size_t>(i)].track.IsActive() &&
            inkBudget-- > 0)
            TryVerify(i, inkMatches.targets[static_cast<std::size_t>(k)], true, filled, found);
    }
    for (std::size_t k = 0; k < inkTargets_.size(); ++k) {
        const auto i = static_cast<std::size_t>(inkTargets_[k]);
        if (steps[i].search && targets_[i].track.IsActive())
            TryVerify(static_cast<int>(i), inkMatches.targets[k], true, filled, found);
    }
}

// A target lost a moment ago is likely still in view, only blurred by the hand's motion or
// bent: when the shared lookup does not bring it back, it is looked for on its own with the
// wider lookup.
void ImageTracker::VerifyRecentlyLost(const FrameFeatures& features, const std::vector<TargetFrame>& steps,
                                      std::vector<Candidate>& found) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        TargetState& t = targets_[i];
        if (!steps[i].search || t.track.IsActive() || !RecentlyLost(t) ||
            std::any_of(found.begin(), found.end(), [&](const Candidate& c) { return c.target == static_cast<int>(i); }))
            continue;
        if (!t.focus) t.focus = index_.Focus(static_cast<int>(i));
        TryVerify(static_cast<int>(i), t.focus->MatchTarget(features, 0), false, false, found);
    }
}

// A small frame in which nothing is followed and the search found nothing may hold a print too
// small for the prepared views: some such frames are magnified and searched again.
void ImageTracker::VerifyMagnified(Frame& frame, const std::vector<TargetFrame>& steps, std::vector<Candidate>& found) {
    const MagnifiedSearchSettings& m = settings_.magnified;
    const double magnify = std::min(m.maxMagnify, static_cast<double>(m.rows) / frameSize_.height);
    if (magnify < m.minMagnify ||
        std::any_of(targets_.begin(), targets_.end(), [](const TargetState& t) { return t.track.IsActive(); }) ||
        magnifiedSearches_++ % std::max(1, m.everySearches) != 0)
        return;
    const FrameMatches matches = index_.Match(magnifiedDetector_.ExtractMagnified(frame.gray, magnify));
    int budget = settings_.verifyPerFrame;
    for (int i : matches.Ranked(magnifiedDetector_.MinInliers())) {
        if (!steps[static_cast<std::size_t>(i)].search || budget-- <= 0) continue;
        if (std::optional<Detection> d = magnifiedDetector_.Verify(matches.targets[static_cast<std::size_t>(i)],
                                                                   targets_[static_cast<std::size_t>(i)].size, frameSize_))
            found.push_back({i, false, false, std::move(*d), true});
    }
}

// One print is one target: of detections at the same place (pages that share most of their
// drawing), the one with the most inliers stands, and none replaces a target that is
// followed there.
void ImageTracker::SeedFromDetections(Frame& frame, std::vector<Candidate> found, std::vector<TargetFrame>& steps) {
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.detection.referencePoints.size() > b.detection.referencePoints.size();
    });
    std::vector<std::pair<int, std::array<cv::Point2f, 4>>> taken;
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (steps[i].measured) taken.emplace_back(static_cast<int>(i), MapCorners(targets_[i].track.Homography(), targets_[i].size));
    for (const auto& [v, inked, filled, detection, magnified] : found) {
        const auto i = static_cast<std::size_t>(v);
        TargetState& t = targets_[i];
        if (steps[i].reseeded) continue;  // found on both pictures: the one with more inliers stands
        const std::array<cv::Point2f, 4> quad = MapCorners(detection.homography, t.size);
        // `v` by an init-capture: clang 14 (the browser build's) cannot capture a binding.
        if (std::any_of(taken.begin(), taken.end(),
                        [&, v = v](const auto& other) { return other.first != v && SamePlace(quad, other.second); }))
            continue;
        taken.emplace_back(v, quad);
        if (frame.current.IsEmpty()) frame.current = BuildFlowPyramid(frame.gray, settings_.flow);
        t.inked = inked;
        t.filled = filled;
        t.track.Seed(detection, frame.PictureOf(t), t.size);
        // A detection from the part of the print a hand leaves free can be off at the far
        // corners: it is shown once the picture itself confirms it.
        const bool confirmed = settings_.anchorEveryFrames == 0 ||
                               t.track.Anchor(t.Reference(), frame.PictureOf(t), frameSize_, settings_.detector.quad);
        if (magnified && !confirmed) t.track.Clear();
        // A find on the magnified frame is checked again on the next frame before it is shown.
        t.anchorFailures = confirmed && !magnified ? 0 : 1;
        steps[i].measured = t.track.IsActive() && confirmed && !magnified;
        steps[i].reseeded = true;
    }
}

void ImageTracker::TryVerify(int target, const TargetMatches& matches, bool inked, bool filled,
                             std::vector<Candidate>& found) const {
    if (std::optional<Detection> d = detector_.Verify(matches, targets_[static_cast<std::size_t>(target)].size, frameSize_))
        found.push_back({target, inked, filled, std::move(*d), false});
}

bool ImageTracker::RecentlyLost(const TargetState& t) const {
    return t.followed && t.framesUnfollowed > 0 && t.framesUnfollowed <= settings_.searchHarderFrames;
}

// Tops up the points of a target followed on, and gives back what a target lost a while holds:
// only followed targets need their picture unpacked.
void ImageTracker::FinishFrame(TargetState& t, Frame& frame, const TargetFrame& step) {
    if (step.measured && !step.reseeded) t.track.TopUp(frame.PictureOf(t), t.size);
    if (t.track.IsActive()) {
        t.framesUnfollowed = 0;
        t.followed = true;
        return;
    }
    if (++t.framesUnfollowed > settings_.keepPictureFrames) {
        t.reference.Release();
        t.inkReference.Release();
    }
    if (t.framesUnfollowed > settings_.searchHarderFrames) t.focus.reset();
}

void ImageTracker::Report(TargetState& t, bool measured, double dt, const CameraIntrinsics& intrinsics,
                          TargetObservation& out) {
    if (measured) {
        if (!t.found) {
            for (OneEuroFilter& f : t.filters) f.Reset();
            t.found = true;
        }
        t.unseenFrames = 0;
        const std::array<cv::Point2f, 4> raw = MapCorners(t.track.Homography(), t.size);
        for (std::size_t c = 0; c < 4; ++c) {
            t.corners[c] = raw[c];
            if (settings_.smooth) {
                t.corners[c].x = static_cast<float>(t.filters[2 * c].Filter(raw[c].x, dt));
                t.corners[c].y = static_cast<float>(t.filters[2 * c + 1].Filter(raw[c].y, dt));
            }
        }
        if (std::optional<TargetPose> pose = SolvePlanarPose(t.corners, t.size, t.widthMetres, intrinsics))
            t.pose = *pose;
    } else if (t.found && ++t.unseenFrames > settings_.lostAfterFrames) {
        t.found = false;
    }
    out.name = t.name;
    out.found = t.found;
    out.measured = measured;
    out.inliers = measured ? t.track.Points() : 0;
    for (std::size_t c = 0; c < 4; ++c) out.corners[c] = {t.corners[c].x, t.corners[c].y};
    out.pose = t.pose;
}

}  // namespace orv::vision
