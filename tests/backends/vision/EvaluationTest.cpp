// The evaluation set and its figures on a small set of procedural prints: the same seed gives
// the same frames, every set holds its condition on its scored frames, and the tracker keeps
// its coarse promises (no unrelated scene shown, no pose shown far off under a hand or shake, a
// print lost in motion blur found again sooner by looking for it harder).

#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/evaluation/EvaluationSet.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/evaluation/PlainTracker.h"
#include "backends/vision/track/TargetModel.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace orv::vision {
namespace {

// Films two procedural prints through the evaluation set, first checking the clips themselves and
// then the figures that trackers earn on them. Clips are made from prints and settings, an
// EvaluationShot plays each one frame by frame, and RunEvaluation tallies hits and wrong poses per
// condition and tracker. Targets are added to the trackers before a run, and results are read by
// position: condition first, then tracker in the order it was pushed.
std::vector<EvaluationPicture> Prints() {
    return {{"poster", MakePosterStandIn(7), 0.6}, {"page", MakePosterStandIn(9, {620, 877}), 0.21}};
}

EvaluationSettings Small() {
    EvaluationSettings settings;
    settings.clipsPerPicture = 0;  // one clip per condition, of the first print
    settings.leadInFrames = 10;
    settings.conditionFrames = 8;
    settings.unrelatedFrames = 60;
    return settings;
}

TEST(EvaluationSet, TheSameSeedFilmsTheSameFramesAndAnotherSeedOthers) {
    const std::vector<EvaluationPicture> prints = Prints();
    EvaluationSettings other = Small();
    other.seed += 1;
    const std::vector<EvaluationClip> a = MakeEvaluationSet(prints, Small()), b = MakeEvaluationSet(prints, Small()),
                                      c = MakeEvaluationSet(prints, other);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    // Samples the first, middle and last clip instead of filming the whole set; with 14 clips
    // these would be 0, 7 and 13.
    for (std::size_t i : {std::size_t{0}, a.size() / 2, a.size() - 1}) {
        EvaluationShot shotA(a[i]), shotB(b[i]), shotC(c[i]);
        CameraFrame fa, fb, fc;
        bool differs = false;
        while (shotA.Read(fa)) {
            // The three shots advance in step, so a clip from either other set that ends early
            // fails here instead of comparing a stale frame.
            ASSERT_TRUE(shotB.Read(fb));
            ASSERT_TRUE(shotC.Read(fc));
            EXPECT_EQ(fa.pixels, fb.pixels) << "clip " << i << " frame " << fa.index;
            // One differing frame anywhere in the clip is enough, because another seed need not
            // change every single frame.
            differs = differs || fa.pixels != fc.pixels;
        }
        EXPECT_TRUE(differs) << "clip " << i << " does not depend on the seed";
    }
}

TEST(EvaluationSet, EverySetHoldsItsConditionOnItsScoredFrames) {
    // Both ends are inclusive, and the unit changes with the condition's own measure.
    struct Range {
        double low, high;
    };
    // The measure of each condition over its scored frames.
    const std::map<Condition, Range> expected{
        {Condition::ExposureJumps, {0.0, 0.351}}, {Condition::PaperCurl, {0.02, 0.04}},
        {Condition::Glare, {0.6, 1.0}},           {Condition::Hand, {0.3, 0.5}},
        {Condition::Shaky, {1.0, 2.0}},           {Condition::MotionBlur, {10.0, 28.0}},
        {Condition::LowLight, {0.2, 0.35}},       {Condition::Small, {0.045, 0.105}},
        {Condition::Steep, {58.0, 72.0}},         {Condition::Jpeg, {15.0, 45.0}},
        {Condition::CutOut, {0.28, 0.52}},        {Condition::CurvedBlur, {10.0, 28.0}},
        {Condition::RollingShutter, {4.0, 47.0}},
    };
    std::map<Condition, int> scored;
    bool exposureJumped = false;
    int unrelated = 0;
    for (const EvaluationClip& clip : MakeEvaluationSet(Prints(), Small())) {
        EvaluationShot shot(clip);
        CameraFrame frame;
        while (shot.Read(frame)) {
            // These frames are only counted. The table has no range for them, so looking one up
            // with at() would throw.
            if (clip.condition == Condition::Unrelated) {
                ++unrelated;
                continue;
            }
            // The lead-in frames are skipped here. With one clip per condition, that leaves the 8
            // condition frames which the count after the loop expects.
            if (!shot.Scored()) continue;
            ++scored[clip.condition];
            const Range& r = expected.at(clip.condition);
            EXPECT_GE(shot.Measure(), r.low) << ConditionName(clip.condition) << " frame " << frame.index;
            EXPECT_LE(shot.Measure(), r.high) << ConditionName(clip.condition) << " frame " << frame.index;
            EXPECT_GE(shot.Truth().visible, 0.5) << ConditionName(clip.condition) << " frame " << frame.index;
            // The range for exposure jumps starts at 0, so a clip that never jumped would pass it.
            // This flag demands at least one scored frame above 0.3.
            exposureJumped = exposureJumped || (clip.condition == Condition::ExposureJumps && shot.Measure() > 0.3);
        }
    }
    // A condition that never had a scored frame has no entry in the map, so the sizes would
    // differ.
    EXPECT_EQ(scored.size(), expected.size());
    for (const auto& [condition, frames] : scored) EXPECT_EQ(frames, Small().conditionFrames) << ConditionName(condition);
    EXPECT_TRUE(exposureJumped);
    EXPECT_EQ(unrelated, Small().unrelatedFrames);
}

TEST(Evaluation, TheTrackerShowsNoUnrelatedSceneAndNoPoseFarOffUnderAHandOrShake) {
    Log::SetEcho(false);
    const std::vector<EvaluationPicture> prints = Prints();
    std::vector<EvaluationTracker> trackers;
    // The order matters: figures[s][0] below is this tracker and figures[s][1] the plain one.
    trackers.push_back({"tracker", std::make_unique<ImageTracker>()});
    trackers.push_back({"plain", std::make_unique<PlainTracker>()});
    ASSERT_TRUE(AddEvaluationTargets(prints, trackers));
    const EvaluationResults results = RunEvaluation(MakeEvaluationSet(prints, Small()), trackers);
    Log::SetEcho(true);

    // The 13 conditions with a measured range in the test above, plus the unrelated scenes.
    ASSERT_EQ(results.sets.size(), 14u);
    int trackerHits = 0, plainHits = 0;
    for (std::size_t s = 0; s < results.sets.size(); ++s) {
        const EvaluationFigures& ours = results.figures[s][0];
        // Only these four sets must be free of wrong poses; in the others a wrong pose does not
        // fail the test.
        if (results.sets[s] == Condition::Unrelated || results.sets[s] == Condition::Hand ||
            results.sets[s] == Condition::Shaky || results.sets[s] == Condition::CutOut) {
            EXPECT_EQ(ours.wrong, 0) << ConditionName(results.sets[s]);
        }
        EXPECT_EQ(ours.ms.size(), static_cast<std::size_t>(ours.frames));
        trackerHits += ours.hits;
        plainHits += results.figures[s][1].hits;
    }
    // Hits are compared as totals over the sets, so the plain tracker may still win a single
    // condition.
    EXPECT_GE(trackerHits, plainHits);
}

TEST(Evaluation, APrintLostInMotionBlurIsFoundAgainSoonerByTheWiderLookup) {
    Log::SetEcho(false);
    const std::vector<EvaluationPicture> prints = Prints();
    EvaluationSettings settings = Small();
    settings.clipsPerPicture = 3;
    settings.conditionFrames = 30;
    std::vector<EvaluationClip> clips = MakeEvaluationSet(prints, settings);
    // Leaves one condition, which is why the results hold a single set at index 0.
    std::erase_if(clips, [](const EvaluationClip& clip) { return clip.condition != Condition::MotionBlur; });
    ImageTrackerSettings sharedOnly;
    // With zero frames of harder searching, the second tracker relies on the shared lookup alone;
    // its other settings stay at the defaults, so the two differ in nothing else.
    sharedOnly.searchHarderFrames = 0;
    std::vector<EvaluationTracker> trackers;
    trackers.push_back({"tracker", std::make_unique<ImageTracker>()});
    trackers.push_back({"shared lookup only", std::make_unique<ImageTracker>(sharedOnly)});
    ASSERT_TRUE(AddEvaluationTargets(prints, trackers));
    const EvaluationResults results = RunEvaluation(clips, trackers);
    Log::SetEcho(true);

    ASSERT_EQ(results.sets.size(), 1u);
    const EvaluationFigures& harder = results.figures[0][0];
    const EvaluationFigures& shared = results.figures[0][1];
    EXPECT_EQ(harder.wrong, 0);
    // Asks for half as many hits again plus five, in whole numbers: 21 shared hits give 63 / 2 =
    // 31, so 36 are needed. The added five keeps the test meaningful when the shared lookup finds
    // nothing.
    EXPECT_GE(harder.hits, 3 * shared.hits / 2 + 5)
        << harder.hits << " and " << shared.hits << " of " << harder.trackable;
}

}  // namespace
}  // namespace orv::vision
