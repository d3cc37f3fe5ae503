#pragma once
// The planar image tracker: detection when a target is not followed (the frame's features
// matched once against one index of every target, and only the best-ranked few targets
// verified per frame, so the cost grows slowly with the number of targets), optical-flow
// tracking while it is, a check of every followed frame against the reference picture (only confirmed
// poses are shown; an unconfirmed frame reports the target lost and is checked again the next
// frame before a new detection is tried), re-detection when the tracked points thin out, a
// one-euro filter on the corners, and the pose from the corners. A frame in which no target
// is located is measured for why (FrameQualityMeter.h). Line-art targets (coloring pages) are
// also looked for on the frame's two ink images (InkImage.h), each with an index of its own,
// where the colours a child puts on a page do not hide it: the plain ink, and the fill ink in
// which dense dark scribbles read as fill too. A page is followed and checked on the gray
// frame or on either ink, whichever its picture agrees with, so a blank page is followed as
// before and a coloured or scribbled-over one by its lines.

#include "backends/vision/track/Detector.h"
#include "backends/vision/track/FlowTrack.h"
#include "backends/vision/track/FrameQualityMeter.h"
#include "backends/vision/track/InkImage.h"
#include "backends/vision/track/OneEuroFilter.h"
#include "backends/vision/track/ReferencePicture.h"
#include "backends/vision/track/TargetIndex.h"
#include "backends/vision/track/TargetModel.h"
#include "engine/ar/Tracker.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orv::vision {

// A print smaller than the smallest prepared view (a phone across the room, a low-resolution
// camera) is looked for on a magnified copy of a small frame, but only when the frame's own
// search finds nothing and no target is followed, and only on some such frames, so the cost
// of an ordinary search stays as it was. A find there is trusted less: it needs more inliers,
// and it is shown only once the picture confirms it on the frame it was found in and on the next.
struct MagnifiedSearchSettings {
    int rows = 720;             // frames of fewer lines are magnified to this many,
    double maxMagnify = 2.0;    //   at most this many times,
    double minMagnify = 1.25;   //   and not at all when less would do
    int everySearches = 4;      // on one of this many searching frames that found nothing
    int pyramidLevels = 2;      // the magnified frame's own pyramid: the frame's covers the rest
    int maxFeatures = 700;
    int minInliers = 24;
};

struct ImageTrackerSettings {
    TargetModelSettings model;
    DetectorSettings detector;
    TargetIndexSettings index;
    FlowSettings flow;
    std::string cacheFolder;       // prepared features are kept here; empty: prepare every time
    // A found target is lost after this many frames unseen. The app already waits 0.3 s after
    // a loss before it hides anything, so a frame the tracker is unsure of is reported lost at
    // once rather than shown where the print was.
    int lostAfterFrames = 0;
    int reverifyBelowPoints = 45;  // tracked points below this: check against the reference
    int reverifyEveryFrames = 4;   //   at most this often
    int anchorEveryFrames = 1;     // check against the reference picture (and remove drift); 0: never
    int anchorFailuresAllowed = 1; // more failed checks in a row drop the track
    int searchWhileTrackingEveryFrames = 15;  // other targets are looked for this seldom while one is followed
    int verifyPerFrame = 3;        // targets not followed whose homography is tried in one frame, best ranked first
    int keepPictureFrames = 30;    // a target's unpacked picture is dropped after this many frames not followed
    int searchHarderFrames = 90;   // a target lost this many frames ago or fewer is also looked for on its own
    bool smooth = true;            // one-euro filter on the corners
    OneEuroSettings filter{1.0, 0.5, 3.0, 3.0};
    FrameQualitySettings quality;  // what a frame without any located target is measured for
    InkSettings ink;               // how line-art targets and the frames they are looked for in are inked
    MagnifiedSearchSettings magnified;  // how prints too small for the prepared views are looked for
};

class ImageTracker final : public Tracker {
public:
    explicit ImageTracker(const ImageTrackerSettings& settings = {});

    int AddTarget(const TargetDefinition& target) override;
    void FinishTargets() override { index_.Build(); }
    TrackingResult Process(const CameraFrame& frame) override;
    void Reset() override;

    int TargetCount() const { return static_cast<int>(targets_.size()); }
    // Bytes the targets hold between frames: their features and index tables, and their
    // packed reference pictures (and any unpacked now).
    std::size_t TargetBytes() const;

private:
    struct TargetState {
        std::string name;
        double widthMetres = 0.0;
        cv::Size size;               // the reference picture's
        ReferencePicture reference;  // unpacked while followed
        int inkId = -1;                 // line art: its id in inkIndex_, and
        ReferencePicture inkReference;  //   its ink, unpacked while followed on the ink
        bool inked = false;             // followed on an ink image rather than the gray frame,
        bool filled = false;            //   the fill ink rather than the plain one
        FlowTrack track;
        bool found = false;
        int unseenFrames = 0;
        int framesSinceReverify = 0;
        int framesSinceAnchor = 0;
        int anchorFailures = 0;
        int framesSinceSearch = 0;
        int framesUnfollowed = 0;
        bool followed = false;             // followed at some time since the last reset
        std::optional<TargetIndex> focus;  // its features alone, for the wider lookup; kept while it comes and goes
        std::array<OneEuroFilter, 8> filters;
        std::array<cv::Point2f, 4> corners{};
        TargetPose pose;

        // The picture it is checked against now: one of its inks or its own.
        ReferencePicture& Reference() { return inked ? inkReference : reference; }
    };

    // What one frame learns about one target, filled in phase by phase.
    struct TargetFrame {
        bool search = false;    // follow: to be looked for by detection in this frame
        bool measured = false;  // its pose in this frame is confirmed by its picture
        bool reseeded = false;  // search: its track started afresh from a detection
    };
    // A verified detection of one target, on the gray frame or on its ink image.
    struct Candidate {
        int target;
        bool inked;
        bool filled;  // on the ink whose level reads dense scribbles as fill
        Detection detection;
        bool magnified = false;  // found on the magnified frame: shown only once confirmed on the next
    };
    struct Frame;  // the frame's pictures, each made once a phase needs it

    // The phases of Process, in order: follow, search and verify (on the gray frame, on the
    // ink, for the recently lost; then seeding), and report (FinishFrame, Report).
    void Follow(TargetState& target, Frame& frame, bool following, TargetFrame& step);
    bool CheckAgainstPicture(TargetState& target, Frame& frame);
    void Search(Frame& frame, std::vector<TargetFrame>& steps);
    void VerifyOnInk(Frame& frame, const std::vector<TargetFrame>& steps, std::vector<Candidate>& found);
    void VerifyRecentlyLost(const FrameFeatures& features, const std::vector<TargetFrame>& steps,
                            std::vector<Candidate>& found);
    void VerifyMagnified(Frame& frame, const std::vector<TargetFrame>& steps, std::vector<Candidate>& found);
    void SeedFromDetections(Frame& frame, std::vector<Candidate> found, std::vector<TargetFrame>& steps);
    void TryVerify(int target, const TargetMatches& matches, bool inked, bool filled, std::vector<Candidate>& found) const;
    bool RecentlyLost(const TargetState& target) const;
    void FinishFrame(TargetState& target, Frame& frame, const TargetFrame& step);
    void Report(TargetState& target, bool measured, double dt, const CameraIntrinsics& intrinsics,
                TargetObservation& out);

    ImageTrackerSettings settings_;
    Detector detector_;
    Detector inkDetector_;  // the same, with fewer features: for the frame's ink image
    Detector fillDetector_; //   and fewer still for its fill ink
    Detector magnifiedDetector_;  // for the magnified frame: fewer levels, more inliers
    TargetIndex index_;     // every target, seen on the gray frame
    TargetIndex inkIndex_;  // the line-art targets, seen on the ink image
    std::vector<int> inkTargets_;   // the target of each of inkIndex_'s ids
    int inkSearches_ = 0;          // searching frames that had a line-art target to look for
    int magnifiedSearches_ = 0;    // searching frames that found nothing and could be magnified
    FrameQualityMeter quality_;
    std::vector<TargetState> targets_;
    FlowPyramid previous_;
    cv::Size frameSize_;
    cv::Size skippedSize_;  // the size of the last frames too small to track, logged once
    double previousTime_ = 0.0;
};

}  // namespace orv::vision
