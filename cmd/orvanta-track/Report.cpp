#include "cmd/orvanta-track/Report.h"

#include "backends/headless/PngWriter.h"
#include "backends/vision/ColouredPageReport.h"
#include "backends/vision/ColouredPageSet.h"
#include "backends/vision/Evaluation.h"
#include "backends/vision/FrameMat.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageTracker.h"
#include "backends/vision/PlainTracker.h"
#include "cmd/orvanta-track/ContentTargets.h"
#include "cmd/orvanta-track/TargetArgument.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace orv::track {
namespace {

std::vector<vision::EvaluationPicture> PicturesOf(const ReportOptions& options) {
    std::vector<vision::EvaluationPicture> pictures;
    if (!options.pictureArgs.empty()) {
        for (const std::string& arg : options.pictureArgs) {
            const std::optional<TargetArgument> target = ParseTargetArgument(arg);
            if (!target) return {};
            const cv::Mat picture = vision::LoadPicture(target->path);
            if (picture.empty()) return {};
            pictures.push_back({target->name, picture, target->widthMetres});
        }
        return pictures;
    }
    Resources resources(options.contentFolder);
    TargetDatabase database;
    if (!LoadContentDatabase(resources, database)) return {};
    for (const TargetDefinition& d : database.Definitions(resources)) {
        if (d.image.IsEmpty()) return {};
        pictures.push_back({d.name, vision::BgrOf(vision::MatView(d.image)).clone(), d.widthMetres});
    }
    return pictures;
}

// Collects the middle frame of each set's first clip with the true outline (green) and what
// each tracker shows (red for the first, blue for the second, of the filmed print or any other).
class ContactSheet {
public:
    void Observe(const vision::EvaluationClip& clip, const CameraFrame& frame, const vision::SyntheticTruth& truth,
                 const std::vector<TrackingResult>& results) {
        if (frame.index != clip.leadIn + (clip.camera.frameCount - clip.leadIn) / 2) return;
        if (std::find(seen_.begin(), seen_.end(), clip.condition) != seen_.end()) return;
        seen_.push_back(clip.condition);
        cv::Mat tile = vision::BgrOf(vision::MatView(frame)).clone();
        auto outline = [&](const std::array<ImagePoint, 4>& corners, const cv::Scalar& colour) {
            std::vector<cv::Point> q;
            for (const ImagePoint& c : corners) q.emplace_back(cvRound(c.x), cvRound(c.y));
            cv::polylines(tile, q, true, colour, 2, cv::LINE_AA);
        };
        outline(truth.corners, {0, 220, 0});
        const cv::Scalar colours[] = {{40, 40, 255}, {255, 120, 0}};
        for (std::size_t i = 0; i < results.size() && i < 2; ++i)
            for (const TargetObservation& t : results[i].targets)
                if (t.found) outline(t.corners, colours[i]);
        cv::putText(tile, std::string(vision::ConditionName(clip.condition)), {10, 28}, cv::FONT_HERSHEY_SIMPLEX, 0.8,
                    {255, 255, 255}, 2, cv::LINE_AA);
        tiles_.push_back(tile);
    }

    bool Write(const std::string& path) const {
        if (tiles_.empty()) return false;
        constexpr int kColumns = 4;
        const cv::Size size = tiles_[0].size();
        const int rows = (static_cast<int>(tiles_.size()) + kColumns - 1) / kColumns;
        cv::Mat sheet(size.height * rows, size.width * kColumns, CV_8UC3, cv::Scalar::all(40));
        for (std::size_t i = 0; i < tiles_.size(); ++i)
            tiles_[i].copyTo(sheet(cv::Rect(static_cast<int>(i % kColumns) * size.width,
                                            static_cast<int>(i / kColumns) * size.height, size.width, size.height)));
        cv::Mat half, rgba;
        cv::resize(sheet, half, {}, 0.5, 0.5, cv::INTER_AREA);
        cv::cvtColor(half, rgba, cv::COLOR_BGR2RGBA);
        Image image;
        image.width = rgba.cols;
        image.height = rgba.rows;
        image.pixels.assign(rgba.data, rgba.data + rgba.total() * rgba.elemSize());
        if (WritePng(path, image)) return true;
        Log::Error("orvanta-track: cannot write the contact sheet ", path);
        return false;
    }

private:
    std::vector<vision::Condition> seen_;
    std::vector<cv::Mat> tiles_;
};

}  // namespace

int RunReport(const ReportOptions& options) {
    cv::setNumThreads(1);  // one core, as on a phone's tracking thread
    const std::vector<vision::EvaluationPicture> pictures = PicturesOf(options);
    if (pictures.empty()) {
        Log::Error("orvanta-track: no pictures to evaluate (give PICTURE:WIDTH_METRES or --content DIR)");
        return 1;
    }
    vision::EvaluationSettings settings;
    settings.seed = options.seed;
    settings.clipsPerPicture = options.clipsPerPicture;
    settings.conditionFrames = options.conditionFrames;
    const auto chosen = [&](vision::Condition set) {
        return vision::ConditionName(set).find(options.onlySet) != std::string_view::npos;
    };
    const auto unwanted = [&](const vision::EvaluationClip& clip) {
        const bool filmsIt = options.onlyFilming.empty() ||
                             (clip.picture >= 0 && pictures[static_cast<std::size_t>(clip.picture)].name == options.onlyFilming);
        return !filmsIt || !chosen(clip.condition);
    };
    std::vector<vision::EvaluationClip> clips = vision::MakeEvaluationSet(pictures, settings);
    std::erase_if(clips, unwanted);
    // The coloured pages are coloured in only when one of their sets is asked for.
    std::vector<vision::EvaluationClip> pageClips;
    if (chosen(vision::Condition::PagesColouredTuning) || chosen(vision::Condition::PagesBlankTuning) ||
        chosen(vision::Condition::PagesColouredHeldOut) || chosen(vision::Condition::PagesBlankHeldOut))
        pageClips = vision::MakeColouredPageSets(pictures, settings);
    std::erase_if(pageClips, unwanted);

    std::vector<vision::EvaluationTracker> trackers;
    if (options.onlyTracker.empty() || options.onlyTracker == "tracker")
        trackers.push_back({"tracker", std::make_unique<vision::ImageTracker>()});
    if (options.onlyTracker.empty() || options.onlyTracker == "plain")
        trackers.push_back({"plain", std::make_unique<vision::PlainTracker>()});
    if ((clips.empty() && pageClips.empty()) || trackers.empty()) {
        Log::Error("orvanta-track: no set matches '", options.onlySet, "', no print is called '", options.onlyFilming,
                   "' or no tracker is called '", options.onlyTracker, "'");
        return 1;
    }
    if (!vision::AddEvaluationTargets(pictures, trackers)) return 1;

    std::printf("evaluation set: seed %u, %zu clips (%d scored frames each after a %d-frame lead-in; %d unrelated "
                "frames), 640x480, OpenCV on %d thread\nprints:",
                settings.seed, clips.size() + pageClips.size(), settings.conditionFrames, settings.leadInFrames, settings.unrelatedFrames,
                cv::getNumThreads());
    for (const vision::EvaluationPicture& p : pictures)
        std::printf(" %s (%dx%d, %.3f m)", p.name.c_str(), p.picture.cols, p.picture.rows, p.widthMetres);
    std::printf("\n\n");
    const auto start = std::chrono::steady_clock::now();
    ContactSheet sheet;
    const vision::EvaluationClip* lastClip = nullptr;
    int clipNumber = -1;
    const vision::EvaluationObserver observer = [&](const vision::EvaluationClip& clip, const CameraFrame& frame,
                                                    const vision::SyntheticTruth& truth,
                                                    const std::vector<TrackingResult>& results) {
        if (!options.sheetPath.empty()) sheet.Observe(clip, frame, truth, results);
        if (&clip != lastClip) lastClip = &clip, ++clipNumber;
        if (!options.listFrames || frame.index < clip.leadIn) return;
        bool hit = false;
        double shownError = -1.0;  // of the filmed print, when shown
        for (const TargetObservation& t : results[0].targets) {
            const double error = t.targetIndex == clip.picture ? vision::CornerError(t, truth) : -1.0;
            hit = hit || (t.found && error >= 0.0 && error <= vision::kHitPixels);
            if (t.found && error >= 0.0) shownError = error;
            if (t.found && (error < 0.0 || error >= vision::kWrongPixels))
                std::printf("wrong: %s clip %d frame %lld: %s shown %.1f px off (visible %.2f, covered %.2f, blur %.1f)\n",
                            std::string(vision::ConditionName(clip.condition)).c_str(), clipNumber,
                            static_cast<long long>(frame.index), t.name.c_str(), error, truth.visible, truth.covered,
                            truth.blurPixels);
        }
        if (!hit && clip.picture >= 0 && truth.visible >= vision::kTrackableVisible) {
            char shown[48] = "not shown";
            if (shownError >= 0.0) std::snprintf(shown, sizeof shown, "shown %.1f px off", shownError);
            std::printf("missed: %s clip %d frame %lld, %s (visible %.2f, covered %.2f, blur %.1f)\n",
                        std::string(vision::ConditionName(clip.condition)).c_str(), clipNumber,
                        static_cast<long long>(frame.index), shown, truth.visible, truth.covered, truth.blurPixels);
        }
    };
    if (!clips.empty()) vision::PrintEvaluationReport(vision::RunEvaluation(clips, trackers, observer), stdout);
    if (!pageClips.empty()) {
        vision::FirstSightings sightings;
        const vision::EvaluationResults pages = vision::RunEvaluation(
            pageClips, trackers,
            [&](const vision::EvaluationClip& clip, const CameraFrame& frame, const vision::SyntheticTruth& truth,
                const std::vector<TrackingResult>& results) {
                observer(clip, frame, truth, results);
                sightings.Observe(clip, frame, truth, results);
            });
        std::printf("\ncoloring pages coloured all over, and the same clips of the blank pages\n");
        vision::PrintColouredPageReport(pages, sightings, stdout);
    }
    if (!options.sheetPath.empty() && sheet.Write(options.sheetPath))
        std::printf("contact sheet: %s (green: truth, red: the first tracker, blue: the second)\n",
                    options.sheetPath.c_str());
    std::printf("\n(%.0f s)\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

}  // namespace orv::track
