#include "cmd/orvanta/ArStartup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/vision/CameraFactory.h"
#include "backends/vision/FrameMat.h"
#include "backends/vision/ImageFile.h"
#include "backends/vision/ImageTracker.h"
#include "backends/vision/TestPattern.h"
#include "cmd/orvanta/UserFolders.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopPermissions.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

std::optional<CameraFrame> LoadTargetPicture(const std::filesystem::path& file) {
    const cv::Mat picture = vision::LoadPicture(file.string());
    if (picture.empty()) return std::nullopt;
    return vision::FrameOf(picture);
}

// What the synthetic camera films: the first target's picture, or a stand-in poster.
cv::Mat PrintToFilm(World& world, const TargetDatabase& database, unsigned seed) {
    for (const TargetDatabase::Entry& entry : database.entries()) {
        if (!entry.definition.image.IsEmpty()) return vision::BgrOf(vision::MatView(entry.definition.image));
        if (const auto file = world.resources().Resolve(entry.imagePath)) {
            const cv::Mat picture = vision::LoadPicture(file->string());
            if (!picture.empty()) return picture;
        }
        break;
    }
    return vision::MakePosterStandIn(seed);
}

struct ChosenCamera {
    std::unique_ptr<CameraSource> camera;  // null when none opened
    bool simulated = false;                // the synthetic camera
};

ChosenCamera OpenChosenCamera(const ArStartupSettings& settings, const cv::Mat& print) {
    vision::SyntheticCameraSettings synthetic;
    synthetic.seed = settings.seed;
    synthetic.paceRealTime = true;  // a frame every 1/30 s, like a device, not as fast as a core allows
    const std::string name = !settings.camera.empty() ? settings.camera : settings.headless ? "synthetic" : "device:0";
    std::unique_ptr<CameraSource> camera = vision::OpenCamera(name, print, synthetic);
    if (camera && camera->IsOpen()) return {std::move(camera), name == "synthetic"};
    if (name != "synthetic") {
        Log::Warning("AR: the camera '", name, "' did not open; filming with the synthetic camera");
        camera = vision::OpenCamera("synthetic", print, synthetic);
    }
    if (!camera || !camera->IsOpen()) return {};
    return {std::move(camera), true};
}

}  // namespace

bool StartAr(World& world, const ArStartupSettings& settings) {
    ArSession& session = world.system<ArSession>();
    TargetDatabase& database = session.database();
    database.SetImageLoader(LoadTargetPicture);
    if (std::filesystem::exists(world.resources().root() / kTargetDatabasePath))
        database.Load(world.resources(), kTargetDatabasePath);
    else
        Log::Info("AR: the content has no ", kTargetDatabasePath, "; the camera runs with no targets");

    ChosenCamera chosen = OpenChosenCamera(settings, PrintToFilm(world, database, settings.seed));
    std::unique_ptr<CameraSource> camera = std::move(chosen.camera);
    session.SetSimulatedCamera(chosen.simulated);
    if (!camera) {
        Log::Error("AR: no camera could be started; running without AR");
        return false;
    }
    Log::Info("AR: camera ", camera->Describe());
    vision::ImageTrackerSettings tracker;
    tracker.cacheFolder = TargetCachePath().string();
    return session.Start(std::move(camera), std::make_unique<vision::ImageTracker>(tracker));
}

void StartArWhenNeeded(World& world, const ArStartupSettings& settings) {
    struct Starter {
        World& world;
        ArStartupSettings settings;
        std::optional<bool> started;      // StartAr's answer, once it has run
        std::vector<std::string> scenes;  // the loaded scenes when last looked at
        bool Ensure() {
            if (!started) started = StartAr(world, settings);
            return *started;
        }
    };
    auto starter = std::make_shared<Starter>(Starter{world, settings, std::nullopt, {}});
    world.system<PermissionService>().Install(std::make_unique<DesktopPermissions>([starter] { return starter->Ensure(); }));
    world.AddHook(FramePhase::Ar, [starter] {
        if (starter->started || starter->world.scenes().loadedScenes() == starter->scenes) return;
        starter->scenes = starter->world.scenes().loadedScenes();
        for (const auto& object : starter->world.objects()) {  // inactive ones too: a target's content waits hidden
            if (object->destroyed()) continue;
            const Camera* camera = object->GetComponent<Camera>();
            if (object->GetComponent<ImageTarget>() || (camera && camera->showsCameraImage)) return void(starter->Ensure());
        }
    });
}

}  // namespace orv
