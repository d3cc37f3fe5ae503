/*
 * Reads the content's target list, with a loader that decodes its pictures, and hands each target
 * and its colour map to the tracker. AddContentTargets stops at the first failure and does not
 * take back targets it has already added.
 */
#include "cmd/orvanta-track/ContentTargets.h"

#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv::track {

bool LoadContentDatabase(Resources& resources, TargetDatabase& database) {
    // The lambda captures nothing, so the database can keep it after this function returns.
    database.SetImageLoader([](const std::filesystem::path& file) -> std::optional<CameraFrame> {
        const cv::Mat picture = vision::LoadPicture(file.string());
        if (picture.empty()) return std::nullopt;
        return vision::FrameOf(picture);
    });
    return database.Load(resources, "AR/Targets.json");
}

bool AddContentTargets(const std::string& contentFolder, vision::ColourLiftingTracker& tracker, cv::Mat& firstPicture) {
    Resources resources(contentFolder);
    TargetDatabase database;
    if (!LoadContentDatabase(resources, database)) return false;
    const std::vector<TargetDefinition> targets = database.Definitions(resources);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].image.IsEmpty()) return false;
        // Filled only if the caller passed an empty Mat; the clone owns its pixels and outlives
        // the local targets.
        if (firstPicture.empty()) firstPicture = vision::BgrOf(vision::MatView(targets[i].image)).clone();
        // Relies on Definitions keeping the order and count of entries().
        const std::string& picture = database.entries()[i].imagePath;
        if (tracker.AddTarget(targets[i], vision::LoadColourMap(resources, vision::ColourMapLayoutOf(picture))) < 0) {
            Log::Error("orvanta-track: the tracker refused the content's target ", targets[i].name);
            return false;
        }
    }
    return true;
}

}  // namespace orv::track
