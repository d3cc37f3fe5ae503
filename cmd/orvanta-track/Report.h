#pragma once
// orvanta-track --report: the evaluation set through the tracker and the plain pipeline, in
// one run on one core, with every figure per set and the goals.

#include <string>
#include <vector>

namespace orv::track {

struct ReportOptions {
    std::string contentFolder;             // pictures from its AR/Targets.json when none are given
    std::vector<std::string> pictureArgs;  // PICTURE:WIDTH_METRES
    unsigned seed = 20260101;
    int clipsPerPicture = 1;
    int conditionFrames = 60;
    std::string sheetPath;  // when set: a PNG with the middle frame of each set's first clip
    std::string onlySet;    // when set: only the sets whose name contains it
    std::string onlyFilming;  // when set: only the clips that film this print (every print stays a target)
    std::string onlyTracker;  // "tracker" or "plain": only that one (no goals)
    bool listFrames = false;  // print every scored frame the first tracker misses or shows wrong
};

// The process exit code: 0 once the report is printed, 1 when pictures cannot be read.
int RunReport(const ReportOptions& options);

}  // namespace orv::track
