// orvanta-track: runs the app's tracker over a camera source and prints one CSV line per frame,
// or, with --report, measures it against the plain pipeline on the evaluation set.
//
//   orvanta-track [--camera SOURCE] [--frames N] [--cache DIR] PICTURE:WIDTH_METRES...
//   orvanta-track --colours DIR [--camera SOURCE] [--frames N] [--cache DIR] [--content DIR]
//   orvanta-track --report [--content DIR] [--seed N] [--clips N] [--frames N] [--sheet PNG]
//                 [--set NAME] [--filming PRINT] [--only tracker|plain] [--list-frames]
//                 [--family tuning|held-out] [--photos DIR] [--jobs N] [PICTURE:WIDTH_METRES...]
//
// SOURCE is synthetic[:SEED] (films the first target), a video file or a folder of pictures
// (name order). Columns: frame, target (empty when none is found), the target's TL, TR, BR and
// BL corners in pixels, and the tracker's cost for the frame in milliseconds. With --colours,
// the targets are the content's (the build's by default) and, for every frame, the figure
// picture lifted from each coloring page found is written to DIR as FRAME_TARGET.png (frame
// number in six digits), so the colours can be judged on any film or folder of photographs.
// The report films the given pictures, or else the targets of the content folder (the build's
// by default), through the tuning set and the held-out set (which adds four other prints as
// targets and films walls of the photographs in --photos); --family keeps one of the two,
// --jobs runs that many sets at a time (each in a process pinned to one core; default: one per
// usable core); --clips is clips per picture and set of the tuning set, --frames the scored
// frames per clip, and
// --sheet writes one frame of each set with the true and the shown outlines, --set keeps the
// sets whose name contains NAME, --filming the clips that film one print (all stay targets; a
// clip of unrelated scenes films none), --only runs one of the two (the goals need both) and
// --list-frames prints each scored frame the first one misses or shows wrong.

#include "backends/headless/PngWriter.h"
#include "backends/vision/camera/CameraFactory.h"
#include "backends/vision/colour/ColourLiftingTracker.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "cmd/orvanta-track/ContentTargets.h"
#include "cmd/orvanta-track/Report.h"
#include "cmd/orvanta-track/TargetArgument.h"
#include "engine/diag/Log.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultSyntheticFrames = 300;

int Usage() {
    std::fprintf(stderr,
                 "usage: orvanta-track [--camera synthetic[:SEED]|VIDEO|FOLDER] [--frames N] [--cache DIR] "
                 "PICTURE:WIDTH_METRES...\n"
                 "       orvanta-track --colours DIR [--camera synthetic[:SEED]|VIDEO|FOLDER] [--frames N] [--cache DIR] "
                 "[--content DIR]\n"
                 "       orvanta-track --report [--content DIR] [--seed N] [--clips N] [--frames N] [--sheet PNG] "
                 "[--set NAME] [--filming PRINT] [--only tracker|plain] [--list-frames] [--family tuning|held-out] "
                 "[--photos DIR] [--jobs N] [PICTURE:WIDTH_METRES...]\n");
    return 2;
}

// A target's name as a file name: letters, digits, '-' and '_' only, so no name leaves the folder.
std::string FileNamePart(const std::string& name) {
    std::string part = name;
    for (char& c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return part;
}

template <typename T>
bool ParseCount(const std::string& text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cameraName = "synthetic";
    std::string cacheFolder;
    std::string coloursFolder;
    int frames = 0;
    bool report = false;
    orv::track::ReportOptions reportOptions;
    reportOptions.contentFolder = ORVANTA_TRACK_CONTENT_DIR;
    std::vector<std::string> targetArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--report") {
            report = true;
        } else if (arg == "--list-frames") {
            reportOptions.listFrames = true;
        } else if ((arg == "--camera" || arg == "--frames" || arg == "--cache" || arg == "--content" ||
                    arg == "--seed" || arg == "--clips" || arg == "--sheet" || arg == "--set" ||
                    arg == "--filming" || arg == "--only" || arg == "--colours" || arg == "--family" ||
                    arg == "--photos" || arg == "--jobs") &&
                   i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--camera") cameraName = value;
            if (arg == "--cache") cacheFolder = value;
            if (arg == "--content") reportOptions.contentFolder = value;
            if (arg == "--sheet") reportOptions.sheetPath = value;
            if (arg == "--set") reportOptions.onlySet = value;
            if (arg == "--filming") reportOptions.onlyFilming = value;
            if (arg == "--only") reportOptions.onlyTracker = value;
            if (arg == "--colours") coloursFolder = value;
            if (arg == "--family") reportOptions.family = value;
            if (arg == "--photos") reportOptions.photoFolder = value;
            if ((arg == "--frames" && !ParseCount(value, frames)) ||
                (arg == "--seed" && !ParseCount(value, reportOptions.seed)) ||
                (arg == "--clips" && !ParseCount(value, reportOptions.clipsPerPicture)) ||
                (arg == "--jobs" && !ParseCount(value, reportOptions.jobs)))
                return Usage();
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            targetArgs.push_back(arg);
        }
    }
    if (report) {
        reportOptions.pictureArgs = targetArgs;
        if (frames > 0) reportOptions.conditionFrames = reportOptions.frames = frames;
        return orv::track::RunReport(reportOptions);
    }
    if (targetArgs.empty() == coloursFolder.empty()) return Usage();

    orv::vision::ImageTrackerSettings settings;
    settings.cacheFolder = cacheFolder;
    orv::vision::ColourLiftingTracker tracker(std::make_unique<orv::vision::ImageTracker>(settings));
    cv::Mat firstPicture;
    if (!coloursFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(coloursFolder, error);
        if (error || !std::filesystem::is_directory(coloursFolder)) {
            orv::Log::Error("orvanta-track: cannot make the folder ", coloursFolder, " (", error.message(), ")");
            return 1;
        }
        if (!orv::track::AddContentTargets(reportOptions.contentFolder, tracker, firstPicture)) return 1;
    }
    for (const std::string& arg : targetArgs) {
        const std::optional<orv::track::TargetArgument> parsed = orv::track::ParseTargetArgument(arg);
        if (!parsed) return 2;
        const cv::Mat picture = orv::vision::LoadPicture(parsed->path);
        if (picture.empty()) return 1;
        if (firstPicture.empty()) firstPicture = picture;
        orv::TargetDefinition target{parsed->name, orv::vision::FrameOf(picture), parsed->widthMetres};
        if (tracker.AddTarget(target) < 0) return 1;
    }

    orv::vision::SyntheticCameraSettings synthetic;
    synthetic.frameCount = frames > 0 ? frames : kDefaultSyntheticFrames;
    const std::unique_ptr<orv::CameraSource> camera = orv::vision::OpenCamera(cameraName, firstPicture, synthetic);
    if (!camera || !camera->IsOpen()) return 1;

    std::printf("frame,target,tl_x,tl_y,tr_x,tr_y,br_x,br_y,bl_x,bl_y,cost_ms\n");
    orv::CameraFrame frame;
    for (int n = 0; (frames == 0 || n < frames) && camera->Read(frame); ++n) {
        const orv::TrackingResult result = tracker.Process(frame);
        const orv::TargetObservation* shown = nullptr;
        for (const orv::TargetObservation& t : result.targets)
            if (t.found && (!shown || t.inliers > shown->inliers)) shown = &t;
        std::printf("%lld,%s", static_cast<long long>(frame.index), shown ? shown->name.c_str() : "");
        for (int c = 0; c < 4; ++c) {
            if (shown)
                std::printf(",%.2f,%.2f", shown->corners[c].x, shown->corners[c].y);
            else
                std::printf(",,");
        }
        std::printf(",%.3f\n", result.costMs);
        for (const orv::TargetObservation& t : result.targets) {
            if (coloursFolder.empty() || !t.colours) continue;
            char name[32];
            std::snprintf(name, sizeof name, "%06lld_", static_cast<long long>(frame.index));
            const std::string path = (std::filesystem::path(coloursFolder) / (name + FileNamePart(t.name) + ".png")).string();
            if (!orv::WritePng(path, *t.colours)) {
                orv::Log::Error("orvanta-track: cannot write ", path);
                return 1;
            }
        }
    }
    return 0;
}
