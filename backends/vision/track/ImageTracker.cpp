#include "backends/vision/track/ImageTracker.h"

#include "backends/vision/track/FeatureCache.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/track/OpenCvThreads.h"
#include "backends/vision/track/PlanarPose.h"
#include "engine/diag/Log.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>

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
        const cv::Mat ink = InkImage(gray, ReferenceStroke(gray.cols, settings_.ink), settings_.ink);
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
    std::size_t bytes = index_.MemoryBytes();
    for (const TargetState& t : targets_) bytes += t.reference.DeflatedBytes() + t.reference.InflatedBytes();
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
        t.reference.Release();
        t.inkReference.Release();
        t.focus.reset();
        for (OneEuroFilter& f : t.filters) f.Reset();
    }
    inkSearches_ = 0;
    previous_ = {};
    previousTime_ = 0.0;
    quality_.Reset();
}

TrackingResult ImageTracker::Process(const CameraFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    TrackingResult result;
    result.frameIndex = frame.index;
    result.targets.resize(targets_.size());

    const bool wellFormed = frame.IsWellFormed();
    if (!wellFormed)
        Log::Error("tracker: frame ", frame.index, " is malformed (", frame.width, "x", frame.height, ", ",
                   frame.pixels.size(), " bytes, ", frame.ExpectedSize(), " expected)");
    if (!wellFormed || !AcceptFrameSize(frame, "tracker", skippedSize_)) {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            TargetObservation& out = result.targets[i];
            out.name = targets_[i].name;
            out.targetIndex = static_cast<int>(i);
            out.found = targets_[i].found;
        }
        return result;
    }

    const cv::Mat gray = GrayOf(frame);
    cv::Mat ink;  // made once a target needs it
    auto pictureOf = [&](const TargetState& t) -> const cv::Mat& {
        if (!t.inked) return gray;
        if (ink.empty()) ink = InkImage(MatView(frame), settings_.ink.frameStroke, settings_.ink);
        return ink;
    };
    auto referenceOf = [](TargetState& t) -> ReferencePicture& { return t.inked ? t.inkReference : t.reference; };
    if (gray.size() != frameSize_) {
        Reset();
        frameSize_ = gray.size();
    }
    double dt = frame.timeSeconds - previousTime_;
    if (!(dt > 0.0) || dt > 1.0) dt = kDefaultFrameSeconds;
    previousTime_ = frame.timeSeconds;

    FlowPyramid current;
    for (const TargetState& t : targets_)
        if (t.track.IsActive()) {
            current = BuildFlowPyramid(gray, settings_.flow);
            break;
        }

    // While one target is followed, searching for the others every frame would cost a full
    // detection each frame; they are looked for now and then instead.
    const bool following =
        std::any_of(targets_.begin(), targets_.end(), [](const TargetState& t) { return t.track.IsActive(); });
    std::vector<char> measured(targets_.size(), 0), detect(targets_.size(), 0), reseeded(targets_.size(), 0);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        TargetState& t = targets_[i];
        if (!t.track.IsActive()) {
            detect[i] = !following || ++t.framesSinceSearch >= settings_.searchWhileTrackingEveryFrames;
            continue;
        }
        if (!t.track.Step(previous_, current, t.size, frameSize_, settings_.detector.quad)) {
            detect[i] = 1;
            continue;
        }
        // After a failed correction, check again every frame until the picture agrees.
        if (settings_.anchorEveryFrames > 0 &&
            (++t.framesSinceAnchor >= settings_.anchorEveryFrames || t.anchorFailures > 0)) {
            t.framesSinceAnchor = 0;
            bool agrees = t.track.Anchor(referenceOf(t), pictureOf(t), frameSize_, settings_.detector.quad);
            if (!agrees && t.inkId >= 0) {
                // The page may have been coloured (or its colour washed out): its other look.
                t.inked = !t.inked;
                agrees = t.track.Anchor(referenceOf(t), pictureOf(t), frameSize_, settings_.detector.quad);
                if (!agrees) t.inked = !t.inked;
            }
            t.anchorFailures = agrees ? 0 : t.anchorFailures + 1;
            if (t.anchorFailures > settings_.anchorFailuresAllowed) {
                // The points follow something that no longer looks like the picture (a hand).
                t.track.Clear();
                t.anchorFailures = 0;
                detect[i] = 1;
                continue;
            }
            // Unconfirmed: not shown, followed on and checked again next frame.
            if (!agrees) continue;
        }
        measured[i] = 1;
        if (++t.framesSinceReverify >= settings_.reverifyEveryFrames && t.track.Points() < settings_.reverifyBelowPoints)
            detect[i] = 1;
    }

    if (std::find(detect.begin(), detect.end(), 1) != detect.end()) {
        const FrameFeatures features = detector_.Extract(gray);
        const FrameMatches matches = index_.Match(features);
        // A followed target due a check is tried by itself; of the others, only the few that
        // the frame's features point to most, so the work per frame stays bounded.
        std::vector<int> verify;
        int budget = settings_.verifyPerFrame;
        for (int i : matches.Ranked(detector_.MinInliers()))
            if (detect[static_cast<std::size_t>(i)] && !targets_[static_cast<std::size_t>(i)].track.IsActive() &&
                budget-- > 0)
                verify.push_back(i);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (!detect[i]) continue;
            targets_[i].framesSinceReverify = 0;
            targets_[i].framesSinceSearch = 0;
            if (targets_[i].track.IsActive()) verify.push_back(static_cast<int>(i));
        }
        // One print is one target: of detections at the same place (pages that share most of
        // their drawing), the one with the most inliers stands, and none replaces a target
        // that is followed there.
        struct Found {
            int target;
            bool inked;  // found on the ink image
            Detection detection;
        };
        std::vector<Found> detections;
        const auto recentlyLost = [&](const TargetState& t) {
            return t.followed && t.framesUnfollowed > 0 && t.framesUnfollowed <= settings_.searchHarderFrames;
        };
        auto tryVerify = [&](int v, const TargetMatches& m, bool inked) {
            if (std::optional<Detection> found = detector_.Verify(m, targets_[static_cast<std::size_t>(v)].size, frameSize_))
                detections.push_back({v, inked, std::move(*found)});
        };
        for (int v : verify) tryVerify(v, matches.targets[static_cast<std::size_t>(v)], false);
        // Line-art targets are also looked for on the ink image, where colour does not hide
        // them: the few its features point to most, and the followed ones due a check. While
        // none is followed or was lost a moment ago, every other searching frame only, which
        // keeps the cost of a search near the gray frame's alone.
        bool inkDue = false, inkUrgent = false;
        for (int i : inkTargets_) {
            const TargetState& t = targets_[static_cast<std::size_t>(i)];
            inkDue = inkDue || detect[static_cast<std::size_t>(i)];
            inkUrgent = inkUrgent || (detect[static_cast<std::size_t>(i)] && (t.track.IsActive() || recentlyLost(t)));
        }
        if (inkDue && (inkUrgent || ++inkSearches_ % 2 == 1)) {
            if (ink.empty()) ink = InkImage(MatView(frame), settings_.ink.frameStroke, settings_.ink);
            const FrameMatches inkMatches = inkIndex_.Match(inkDetector_.Extract(ink));
            int inkBudget = settings_.verifyPerFrame;
            for (int k : inkMatches.Ranked(detector_.MinInliers())) {
                const int i = inkTargets_[static_cast<std::size_t>(k)];
                if (detect[static_cast<std::size_t>(i)] && !targets_[static_cast<std::size_t>(i)].track.IsActive() &&
                    inkBudget-- > 0)
                    tryVerify(i, inkMatches.targets[static_cast<std::size_t>(k)], true);
            }
            for (std::size_t k = 0; k < inkTargets_.size(); ++k) {
                const auto i = static_cast<std::size_t>(inkTargets_[k]);
                if (detect[i] && targets_[i].track.IsActive()) tryVerify(static_cast<int>(i), inkMatches.targets[k], true);
            }
        }
        // A target lost a moment ago is likely still in view, only blurred by the hand's
        // motion or bent: when the shared lookup does not bring it back, it is looked for on
        // its own with the wider lookup.
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            TargetState& t = targets_[i];
            if (!detect[i] || t.track.IsActive() || !recentlyLost(t) ||
                std::any_of(detections.begin(), detections.end(), [&](const Found& d) { return d.target == static_cast<int>(i); }))
                continue;
            if (!t.focus) t.focus = index_.Focus(static_cast<int>(i));
            tryVerify(static_cast<int>(i), t.focus->MatchTarget(features, 0), false);
        }
        std::stable_sort(detections.begin(), detections.end(), [](const Found& a, const Found& b) {
            return a.detection.referencePoints.size() > b.detection.referencePoints.size();
        });
        std::vector<std::pair<int, std::array<cv::Point2f, 4>>> taken;
        for (std::size_t i = 0; i < targets_.size(); ++i)
            if (measured[i]) taken.emplace_back(static_cast<int>(i), MapCorners(targets_[i].track.Homography(), targets_[i].size));
        for (const auto& [v, inked, found] : detections) {
            const auto i = static_cast<std::size_t>(v);
            TargetState& t = targets_[i];
            if (reseeded[i]) continue;  // found on both pictures: the one with more inliers stands
            const std::array<cv::Point2f, 4> quad = MapCorners(found.homography, t.size);
            // `v` by an init-capture: clang 14 (the browser build's) cannot capture a binding.
            if (std::any_of(taken.begin(), taken.end(),
                            [&, v = v](const auto& other) { return other.first != v && SamePlace(quad, other.second); }))
                continue;
            taken.emplace_back(v, quad);
            if (current.IsEmpty()) current = BuildFlowPyramid(gray, settings_.flow);
            t.inked = inked;
            t.track.Seed(found, pictureOf(t), t.size);
            // A detection from the part of the print a hand leaves free can be off at the far
            // corners: it is shown once the picture itself confirms it.
            const bool confirmed = settings_.anchorEveryFrames == 0 ||
                                   t.track.Anchor(referenceOf(t), pictureOf(t), frameSize_, settings_.detector.quad);
            t.anchorFailures = confirmed ? 0 : 1;
            measured[i] = t.track.IsActive() && confirmed;
            reseeded[i] = 1;
        }
    }

    for (std::size_t i = 0; i < targets_.size(); ++i) {
        TargetState& t = targets_[i];
        if (measured[i] && !reseeded[i]) t.track.TopUp(pictureOf(t), t.size);
        // Only followed targets need their picture unpacked; one lost a while gives it back.
        if (t.track.IsActive()) {
            t.framesUnfollowed = 0;
            t.followed = true;
        } else {
            if (++t.framesUnfollowed > settings_.keepPictureFrames) {
                t.reference.Release();
                t.inkReference.Release();
            }
            if (t.framesUnfollowed > settings_.searchHarderFrames) t.focus.reset();
        }
        result.targets[i].targetIndex = static_cast<int>(i);
        Report(t, measured[i] != 0, dt, frame.intrinsics, result.targets[i]);
    }
    if (std::find(measured.begin(), measured.end(), 1) == measured.end()) {
        std::optional<PartialMatch> partial;
        const int candidate = quality_.PartialMatchTarget(static_cast<int>(targets_.size()));
        if (candidate >= 0)
            partial = FindPartialMatch(detector_, gray, index_, candidate, targets_[static_cast<std::size_t>(candidate)].size,
                                       targets_[static_cast<std::size_t>(candidate)].widthMetres, frame.intrinsics);
        result.quality = quality_.Measure(gray, candidate, partial);
    }
    previous_ = std::move(current);
    result.costMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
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
