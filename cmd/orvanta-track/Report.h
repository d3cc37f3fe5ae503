#pragma once
// orvanta-track --report: the tuning set and the held-out set through the tracker and the plain
// pipeline, each set in a process of its own on one core, with every figure per set and the
// goals of each.

#include <string>
#include <vector>

namespace orv::track {

struct ReportOptions {
    std::string contentFolder;             // pictures from its AR/Targets.json when none are given
    std::vector<std::string> pictureArgs;  // PICTURE:WIDTH_METRES
    unsigned seed = 20260101;
    int clipsPerPicture = 1;
    int conditionFrames = 60;
    int frames = 0;               // when set: scored frames per clip of the held-out set too
    std::string family;           // "tuning" or "held-out": only that set; empty: both
    std::string photoFolder = "/usr/share/backgrounds";  // the held-out set's photographs
    int jobs = 0;                 // processes at a time; 0: one per usable core
    std::string sheetPath;  // when set: a PNG with the middle frame of each set's first clip
    std::string onlySet;    // when set: only the sets whose name contains it
    std::string onlyFilming;  // when set: only the clips that film this print (every print stays a target)
    std::string onlyTracker;  // "tracker" or "plain": only that one (no goals)
    bool listFrames = false;  // print every scored frame the first tracker misses or shows wrong
};

// The process exit code: 0 once the report is printed, 1 when pictures cannot be read or a
// set did not finish.
int RunReport(const ReportOptions& options);

}  // namespace orv::track
