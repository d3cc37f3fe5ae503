#pragma once
// Starts the world's AR session for the app: the targets of the content's target database
// (AR/Targets.json, when the content has one) that the loaded scenes' handlers name, the image
// tracker, and a camera chosen from --camera. Without --camera a windowed run tries capture
// device 0 and an offscreen run, to stay reproducible, films with the synthetic camera; a
// camera that does not open is logged and the synthetic camera takes its place, filming the
// first loaded target's picture (the database's first when none is named, a stand-in poster
// when there is none). The desktop permissions grant the camera when the chosen camera opened.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/CameraSource.h"
#include "engine/core/World.h"

namespace orv {

inline constexpr const char* kTargetDatabasePath = "AR/Targets.json";

// Opens the camera a name stands for ("synthetic" always works), filming `print` when it is
// the synthetic camera: vision::OpenCamera on a desktop, the browser's camera in a browser.
using CameraOpener = std::function<std::unique_ptr<CameraSource>(
    const std::string& name, const cv::Mat& print, const vision::SyntheticCameraSettings& synthetic)>;

struct ArStartupSettings {
    std::string camera;  // --camera: synthetic, device:N, a video file or an image folder; empty: the default
    bool headless = false;
    unsigned seed = 1;
    CameraOpener openCamera;
    std::string defaultCamera = "device:0";  // the camera of a windowed run without --camera
    // The opener always gives a camera (the browser's falls back to the synthetic one), so the
    // camera permission is granted without waiting for the start: a browser's main thread must
    // never block on a worker, which needs it to start threads.
    bool cameraAlwaysOpens = false;
    // While it answers true, a prepared start waits: what a found print shows is still being
    // prepared, and the first found frame would otherwise decode it.
    std::function<bool()> contentLoading{};
};

// Starts AR at once with the named targets. False (logged) when no camera at all could be
// started; the app runs on without AR then.
bool StartAr(World& world, const ArStartupSettings& settings, const std::set<std::string>& targets);

// Starts AR the first time it is needed: when a loaded scene holds an ImageTarget or a Camera
// that shows the camera image, or when something asks for the camera permission. Scenes
// without AR (the intro, the menu) never open the camera, load targets or run the tracker.
// Decoding the targets' pictures, preparing their features and opening the camera (a few
// hundred milliseconds) run on a worker, so the frames go on; the session starts at the
// first AR step after the worker is done and the content is no longer loading. A scene that names a target the running session
// lacks starts it again with that target added.
class ArStarter {
public:
    ~ArStarter();  // waits for a start in progress
    // Blocks until a start in progress is done and starts the session with it; for tests and
    // for the permission probe, which must answer whether the camera opened.
    void Await();
    // StartAr's answer once a start was delivered.
    bool started() const { return started_; }

private:
    struct Pending;
    friend std::shared_ptr<ArStarter> StartArWhenNeeded(World& world, const ArStartupSettings& settings);
    ArStarter(World& world, ArStartupSettings settings);

    void Check();
    void Launch(std::set<std::string> targets);
    void Deliver();
    bool EnsureForPermission();

    World& world_;
    ArStartupSettings settings_;
    std::unique_ptr<Pending> pending_;
    std::set<std::string> targets_;   // of the running session, or of the start in progress
    std::vector<std::string> scenes_;  // the loaded scenes when last looked at
    bool launched_ = false;
    bool started_ = false;
};

// Installs the desktop permissions and the start on demand; the world keeps the starter alive.
std::shared_ptr<ArStarter> StartArWhenNeeded(World& world, const ArStartupSettings& settings);

}  // namespace orv
