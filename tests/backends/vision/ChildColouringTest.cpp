// Pages coloured all over as children colour them, and the sets that film them: every style
// colours most of the page inside its frame and keeps its printed lines dark and its margin
// white, the same seed colours alike, and each coloured clip has a blank twin filmed along the
// same path in the same light. The tracker recognises the coloured pages about as often as
// the blank ones.

#include "backends/vision/evaluation/ChildColouring.h"
#include "backends/vision/evaluation/ColouredPageSet.h"
#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <opencv2/imgproc.hpp>

namespace orv::vision {
namespace {

std::filesystem::path Content() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

cv::Mat HalfPage(int n) {
    const cv::Mat page = LoadPicture((Content() / ("Textures/Coloring/Page" + std::to_string(n) + ".png")).string());
    cv::Mat half;
    if (!page.empty()) cv::resize(page, half, {}, 0.5, 0.5, cv::INTER_AREA);
    return half;
}

TEST(ChildColouring, EveryStyleColoursMostOfThePageAndKeepsItsLinesAndMargin) {
    const cv::Mat page = HalfPage(15);
    ASSERT_FALSE(page.empty());
    cv::Mat gray;
    cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
    const cv::Rect inside(page.cols / 10, page.rows / 10, page.cols * 8 / 10, page.rows * 8 / 10);
    for (const auto styles : {TuningColouringStyles(), HeldOutColouringStyles()})
        for (const ColouringStyle style : styles) {
            SCOPED_TRACE(ColouringStyleName(style));
            const cv::Mat coloured = ColourWholePage(page, style, 3);
            ASSERT_EQ(coloured.size(), page.size());
            EXPECT_EQ(cv::norm(coloured, ColourWholePage(page, style, 3), cv::NORM_INF), 0) << "the same seed";
            EXPECT_GT(cv::norm(coloured, ColourWholePage(page, style, 4), cv::NORM_L1), 0) << "another seed";
            cv::Mat change;
            cv::absdiff(coloured, page, change);
            cv::cvtColor(change, change, cv::COLOR_BGR2GRAY);
            // Patchy leaves some areas white; the others colour nearly everything.
            const double share = cv::countNonZero(change(inside) > 12) / static_cast<double>(inside.area());
            EXPECT_GT(share, style == ColouringStyle::Patchy ? 0.3 : 0.5);
            cv::Mat colouredGray;
            cv::cvtColor(coloured, colouredGray, cv::COLOR_BGR2GRAY);
            EXPECT_EQ(cv::countNonZero((gray < 40) & (colouredGray > 60)), 0) << "a printed line lightened";
            EXPECT_EQ(cv::norm(coloured.row(0), page.row(0), cv::NORM_INF), 0) << "the margin";
        }
    EXPECT_TRUE(std::ranges::none_of(TuningColouringStyles(), [](ColouringStyle s) {
        return std::ranges::find(HeldOutColouringStyles(), s) != HeldOutColouringStyles().end();
    })) << "the generators share no style";
}

std::vector<EvaluationPicture> Pictures() {
    return {{"Poster", LoadPicture((Content() / "Textures/Poster/Poster.png").string()), 0.594},
            {"Coloring9", LoadPicture((Content() / "Textures/Coloring/Page9.png").string()), 0.21},
            {"Coloring15", LoadPicture((Content() / "Textures/Coloring/Page15.png").string()), 0.21}};
}

TEST(ColouredPageSet, EachColouredClipHasABlankTwinAlongTheSamePath) {
    const std::vector<EvaluationPicture> pictures = Pictures();
    for (const EvaluationPicture& p : pictures) ASSERT_FALSE(p.picture.empty()) << p.name;
    EvaluationSettings settings;
    settings.leadInFrames = 5;
    settings.conditionFrames = 4;
    const std::vector<EvaluationClip> clips = MakeColouredPageSets(pictures, settings);
    ASSERT_EQ(clips.size(), 8u) << "two pages, two generators, coloured and blank";
    for (std::size_t i = 0; i < clips.size(); i += 2) {
        const EvaluationClip &coloured = clips[i], &blank = clips[i + 1];
        EXPECT_TRUE(IsColouredPageSet(coloured.condition));
        EXPECT_NE(coloured.condition, blank.condition);
        EXPECT_NE(coloured.picture, 0) << "the poster is no coloring page";
        EXPECT_EQ(coloured.picture, blank.picture);
        EXPECT_EQ(coloured.camera.seed, blank.camera.seed);
        EvaluationShot a(coloured), b(blank);
        CameraFrame frameA, frameB;
        while (a.Read(frameA) && b.Read(frameB))
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(a.Truth().corners[c].x, b.Truth().corners[c].x);
                EXPECT_EQ(a.Truth().corners[c].y, b.Truth().corners[c].y);
            }
        EXPECT_GT(cv::norm(coloured.print, blank.print, cv::NORM_L1), 1e6) << "only the colouring differs";
    }
    EXPECT_FALSE(IsColouredPageSet(Condition::Jpeg));
}

// The tracker finds a page coloured all over, among the poster and another page, in about as
// many frames as the same page blank, and never shows the wrong one.
TEST(ColouredPageSet, ThePagesAreFoundColouredAsOftenAsBlank) {
    Log::SetEcho(false);
    const std::vector<EvaluationPicture> pictures = Pictures();
    EvaluationSettings settings;
    settings.leadInFrames = 10;
    settings.conditionFrames = 20;
    std::vector<EvaluationTracker> trackers;
    trackers.push_back({"tracker", std::make_unique<ImageTracker>()});
    ASSERT_TRUE(AddEvaluationTargets(pictures, trackers));
    const EvaluationResults results = RunEvaluation(MakeColouredPageSets(pictures, settings), trackers);
    ASSERT_EQ(results.sets.size(), 4u);
    int hits[2] = {0, 0}, trackable[2] = {0, 0};  // blank, coloured
    for (std::size_t s = 0; s < results.sets.size(); ++s) {
        const EvaluationFigures& f = results.figures[s][0];
        const bool coloured = results.sets[s] == Condition::PagesColouredTuning ||
                              results.sets[s] == Condition::PagesColouredHeldOut;
        hits[coloured] += f.hits;
        trackable[coloured] += f.trackable;
        EXPECT_GE(f.Recall(), 0.75) << ConditionName(results.sets[s]) << ": " << f.hits << " of " << f.trackable;
        EXPECT_EQ(f.wrong, 0) << ConditionName(results.sets[s]);
    }
    ASSERT_GT(trackable[0] * trackable[1], 0);
    EXPECT_GE(double(hits[1]) / trackable[1], double(hits[0]) / trackable[0] - 0.1)
        << hits[1] << " of " << trackable[1] << " coloured against " << hits[0] << " of " << trackable[0] << " blank";
    Log::SetEcho(true);
}

}  // namespace
}  // namespace orv::vision
