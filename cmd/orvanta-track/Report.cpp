#include "cmd/orvanta-track/Report.h"

#include "backends/vision/Evaluation.h"
#include "backends/vision/FrameMat.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageTracker.h"
#include "backends/vision/PlainTracker.h"
#include "cmd/orvanta-track/TargetArgument.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <opencv2/core/utility.hpp>

#include <chrono>
#include <cstdio>

namespace orv::track {
namespace {

constexpr const char* kTargetDatabase = "AR/Targets.json";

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
    database.SetImageLoader([](const std::filesystem::path& file) -> std::optional<CameraFrame> {
        const cv::Mat picture = vision::LoadPicture(file.string());
        if (picture.empty()) return std::nullopt;
        return vision::FrameOf(picture);
    });
    if (!database.Load(resources, kTargetDatabase)) return {};
    for (const TargetDefinition& d : database.Definitions(resources)) {
        if (d.image.IsEmpty()) return {};
        pictures.push_back({d.name, vision::BgrOf(vision::MatView(d.image)).clone(), d.widthMetres});
    }
    return pictures;
}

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
    const std::vector<vision::EvaluationClip> clips = vision::MakeEvaluationSet(pictures, settings);

    std::vector<vision::EvaluationTracker> trackers;
    trackers.push_back({"tracker", std::make_unique<vision::ImageTracker>()});
    trackers.push_back({"plain", std::make_unique<vision::PlainTracker>()});
    if (!vision::AddEvaluationTargets(pictures, trackers)) return 1;

    std::printf("evaluation set: seed %u, %zu clips (%d scored frames each after a %d-frame lead-in; %d unrelated "
                "frames), 640x480, OpenCV on %d thread\nprints:",
                settings.seed, clips.size(), settings.conditionFrames, settings.leadInFrames, settings.unrelatedFrames,
                cv::getNumThreads());
    for (const vision::EvaluationPicture& p : pictures)
        std::printf(" %s (%dx%d, %.3f m)", p.name.c_str(), p.picture.cols, p.picture.rows, p.widthMetres);
    std::printf("\n\n");
    const auto start = std::chrono::steady_clock::now();
    const vision::EvaluationResults results = vision::RunEvaluation(clips, trackers);
    vision::PrintEvaluationReport(results, stdout);
    std::printf("\n(%.0f s)\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

}  // namespace orv::track
