#include "cmd/orvanta/ArStartup.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "backends/vision/colour/ColourLiftingTracker.h"
#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/camera/TestPattern.h"
#include "cmd/orvanta/UserFolders.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/PacedTrackingFeed.h"
#include "engine/ar/TrackingThread.h"
#include "engine/diag/Log.h"
#include "engine/platform/DesktopPermissions.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

// An offscreen run steps 60 frames a simulated second; its camera films 30.
constexpr int kFramesPerCameraFrame = 2;

// What a start made off the main thread hands to the session.
struct PreparedAr {
    std::unique_ptr<TrackingFeed> feed;  // null when no camera opened
    bool simulated = false;              // the synthetic camera
};

// The database file's entries that `targets` names (every entry stays in the file's order).
TargetDatabase NamedTargets(Resources& resources, const std::set<std::string>& targets, std::string& first) {
    TargetDatabase file, named;
    if (!std::filesystem::exists(resources.root() / kTargetDatabasePath)) {
        Log::Info("AR: the content has no ", kTargetDatabasePath, "; the camera runs with no targets");
        return named;
    }
    file.Load(resources, kTargetDatabasePath);
    if (!file.entries().empty()) first = file.entries().front().imagePath;
    for (const TargetDatabase::Entry& entry : file.entries())
        if (targets.contains(entry.definition.name))
            named.Add(entry.definition.name, entry.imagePath, entry.definition.widthMetres);
    return named;
}

// Hands the tracker each target's picture in gray, one picture decoded at a time so a database
// of many pages is never held decoded all at once, and decoded straight to gray. A picture with
// a colour map beside it (a coloring page) has its colours lifted. `printFile` names the first
// target's picture, what the synthetic camera films: it is decoded in colour again once every
// target is prepared rather than held through the preparation. Returns the names of those added.
std::string AddTargets(Resources& resources, const TargetDatabase& database, vision::ColourLiftingTracker& tracker,
                       std::string& printFile) {
    std::string names;
    for (const TargetDatabase::Entry& entry : database.entries()) {
        const auto file = resources.Resolve(entry.imagePath);
        cv::Mat gray = file ? vision::LoadGrayPicture(file->string()) : cv::Mat();
        if (gray.empty()) {
            Log::Error("AR targets: the picture of '", entry.definition.name, "' (", entry.imagePath, ") did not load");
            continue;
        }
        if (printFile.empty()) printFile = file->string();
        const TargetDefinition target{entry.definition.name, vision::FrameOf(gray), entry.definition.widthMetres};
        gray.release();  // the definition holds its own copy while the target is prepared
        if (tracker.AddTarget(target, vision::LoadColourMap(resources, vision::ColourMapLayoutOf(entry.imagePath))) >= 0)
            names += (names.empty() ? "" : ", ") + entry.definition.name;
    }
    return names;
}

// The synthetic camera keeps only the halved copies of `print` it films a hand-held print from.
std::unique_ptr<CameraSource> OpenChosenCamera(const ArStartupSettings& settings, const cv::Mat& print,
                                               bool& simulated) {
    vision::SyntheticCameraSettings synthetic;
    synthetic.seed = settings.seed;
    // A frame every 1/30 s, like a device, not as fast as a core allows; an offscreen run paces
    // the camera by its simulated clock instead (PacedTrackingFeed).
    synthetic.paceRealTime = !settings.headless;
    synthetic.keepFullPrint = false;
    const std::string name = !settings.camera.empty() ? settings.camera
                             : settings.headless   ? "synthetic"
                                                   : settings.defaultCamera;
    std::unique_ptr<CameraSource> camera = settings.openCamera(name, print, synthetic);
    simulated = name == "synthetic";
    if (camera && camera->IsOpen()) return camera;
    if (name != "synthetic") {
        Log::Warning("AR: the camera '", name, "' did not open; filming with the synthetic camera");
        camera = settings.openCamera("synthetic", print, synthetic);
        simulated = true;
    }
    return camera && camera->IsOpen() ? std::move(camera) : nullptr;
}

// Reads only files under `contentRoot` and touches no world, so it may run on any thread.
PreparedAr PrepareAr(const std::filesystem::path& contentRoot, const ArStartupSettings& settings,
                     const std::set<std::string>& targets) {
    Resources resources(contentRoot);
    std::string firstPicture;
    TargetDatabase database = NamedTargets(resources, targets, firstPicture);
    vision::ImageTrackerSettings trackerSettings;
    trackerSettings.cacheFolder = TargetCachePath().string();
    auto tracker = std::make_unique<vision::ColourLiftingTracker>(std::make_unique<vision::ImageTracker>(trackerSettings));
    std::string printFile;
    const std::string names = AddTargets(resources, database, *tracker, printFile);
    tracker->FinishTargets();
    if (printFile.empty() && !firstPicture.empty())
        if (const auto file = resources.Resolve(firstPicture)) printFile = file->string();
    cv::Mat print = printFile.empty() ? cv::Mat() : vision::LoadPicture(printFile);
    if (print.empty()) {
        printFile.clear();
        print = vision::MakePosterStandIn(settings.seed);
    }

    PreparedAr prepared;
    std::unique_ptr<CameraSource> camera = OpenChosenCamera(settings, print, prepared.simulated);
    if (!camera) {
        Log::Error("AR: no camera could be started; running without AR");
        return prepared;
    }
    Log::Info("AR: camera ", camera->Describe());
    Log::Info("AR: tracking ", names.empty() ? std::string("no targets") : names);
    if (settings.headless)
        prepared.feed = std::make_unique<PacedTrackingFeed>(std::move(camera), std::move(tracker), kFramesPerCameraFrame);
    else
        prepared.feed = std::make_unique<TrackingThread>(std::move(camera), std::move(tracker));
    return prepared;
}

bool StartPrepared(World& world, PreparedAr prepared) {
    ArSession& session = world.system<ArSession>();
    session.SetSimulatedCamera(prepared.simulated);
    if (!prepared.feed) return false;
    session.Start(std::move(prepared.feed));
    return true;
}

// The targets the live objects' handlers name (inactive ones too: a target's content waits
// hidden), and whether any object needs the camera at all.
bool NeededTargets(World& world, std::set<std::string>& targets) {
    bool needed = false;
    for (const auto& object : world.objects()) {
        if (object->destroyed()) continue;
        for (const ImageTarget* handler : object->GetComponents<ImageTarget>()) {
            targets.insert(handler->targetName);
            needed = true;
        }
        const Camera* camera = object->GetComponent<Camera>();
        needed = needed || (camera && camera->showsCameraImage);
    }
    return needed;
}

}  // namespace

bool StartAr(World& world, const ArStartupSettings& settings, const std::set<std::string>& targets) {
    return StartPrepared(world, PrepareAr(world.resources().root(), settings, targets));
}

struct ArStarter::Pending {
    std::future<PreparedAr> result;
};

ArStarter::ArStarter(World& world, ArStartupSettings settings) : world_(world), settings_(std::move(settings)) {}

ArStarter::~ArStarter() {
    if (pending_) pending_->result.wait();
}

void ArStarter::Launch(std::set<std::string> targets) {
    targets_ = std::move(targets);
    launched_ = true;
    pending_ = std::make_unique<Pending>();
    pending_->result = std::async(std::launch::async, PrepareAr, world_.resources().root(), settings_, targets_);
}

void ArStarter::Deliver() {
    started_ = StartPrepared(world_, pending_->result.get());
    pending_.reset();
    scenes_.clear();  // look again: a scene loaded meanwhile may name more targets
}

void ArStarter::Await() {
    if (pending_) Deliver();
}

void ArStarter::Check() {
    if (pending_) {
        if (pending_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        if (settings_.contentLoading && settings_.contentLoading()) return;
        Deliver();
    }
    if (world_.scenes().loadedScenes() == scenes_) return;
    scenes_ = world_.scenes().loadedScenes();
    std::set<std::string> targets = targets_;
    if (!NeededTargets(world_, targets)) return;
    if (!launched_ || (started_ && targets != targets_)) Launch(std::move(targets));
}

bool ArStarter::EnsureForPermission() {
    if (!launched_) Launch(targets_);
    Await();
    return started_;
}

std::shared_ptr<ArStarter> StartArWhenNeeded(World& world, const ArStartupSettings& settings) {
    std::shared_ptr<ArStarter> starter(new ArStarter(world, settings));
    if (settings.cameraAlwaysOpens) {
        world.system<PermissionService>().Install(std::make_unique<DesktopPermissions>([] { return true; }));
    } else {
        world.system<PermissionService>().Install(
            std::make_unique<DesktopPermissions>([raw = starter.get()] { return raw->EnsureForPermission(); },
                                                 [raw = starter.get()] { return raw->pending_ != nullptr; }));
    }
    world.AddHook(FramePhase::Ar, [starter] { starter->Check(); });
    return starter;
}

}  // namespace orv
