#include "cmd/orvanta-web/WebHost.h"

#include <emscripten.h>
#include <opencv2/core.hpp>

#include "backends/web/BrowserCamera.h"
#include "backends/web/BrowserPermissions.h"
#include "backends/web/ContentArrival.h"
#include "backends/web/PageSafeArea.h"
#include "cmd/orvanta/TurnDeviceOverlay.h"
#include "cmd/orvanta/UserFolders.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Permissions.h"
#include "engine/diag/Log.h"
#include "engine/physics/PointerRouter.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

namespace orv {
namespace {

// "browser" is the device's camera (the synthetic one when it is not allowed), "synthetic"
// the synthetic camera alone.
std::unique_ptr<CameraSource> OpenWebCamera(const std::string& name, const cv::Mat& print,
                                            const vision::SyntheticCameraSettings& synthetic) {
    if (name == "browser") return std::make_unique<BrowserCamera>(print, synthetic);
    if (name == "synthetic") return std::make_unique<vision::SyntheticCamera>(print, synthetic);
    Log::Error("camera: '", name, "' is neither browser nor synthetic");
    return nullptr;
}

}  // namespace

std::unique_ptr<WebHost> WebHost::Create(const WebSettings& settings) {
    std::unique_ptr<WebHost> host(new WebHost());
    host->canvas_ = WebCanvas::Create();
    if (!host->canvas_) return nullptr;
    host->device_ = GlRenderDevice::Create(WebCanvas::Loader(), GlApi::Es3, GlTarget::Window);
    if (!host->device_) return nullptr;

    host->world_ = std::make_unique<World>(WorldOptions{settings.content, PreferencesPath(), 1});
    World& world = *host->world_;
    if (!settings.language.empty()) world.preferences().SetString("Language", settings.language);

    host->font_ = FreeTypeFont::LoadFirstUsable({ContentFontFiles(settings.content)});
    world.system<UiSystem>().SetFont(host->font_.get());
    world.system<PointerRouter>().SetUiHandler(&world.system<UiSystem>());
    host->renderer_ = std::make_unique<FrameRenderer>(*host->device_, settings.content, false);
    world.AddHook(FramePhase::Render, [raw = host.get()] { raw->renderer_->Render(*raw->world_); });

    host->input_ = std::make_unique<WebInput>(*host->canvas_);
    world.input().AddSource(host->input_.get());
    host->audio_ = std::make_unique<WebAudioOutput>();
    if (!host->audio_->Start(world.system<Mixer>())) host->audio_.reset();

    // The tracker runs on its own worker, one core as on a phone; OpenCV's own pool would take
    // a worker per core from the page's fixed pool.
    cv::setNumThreads(1);
    ArStartupSettings ar;
    ar.camera = settings.camera;
    ar.defaultCamera = "browser";
    ar.openCamera = OpenWebCamera;
    ar.cameraAlwaysOpens = true;
    host->arStarter_ = StartArWhenNeeded(world, ar);
    // The camera opens without waiting, and the browser's answer decides the permission.
    world.system<PermissionService>().Install(std::make_unique<BrowserPermissions>());

    world.scenes().SetContentWait(AwaitContent);
    if (!world.scenes().LoadNow(settings.scene)) {
        Log::Error("orvanta: cannot start: the scene '", settings.scene, "' did not load from ", settings.content);
        return nullptr;
    }
    KeepTurnDevicePrompt(world);
    return host;
}

// Also runs for a host that Create gave up on, so world_ may be null. Sound goes first because it
// was started on the world's mixer, and the input source is removed while both sides exist. The
// world then goes before the remaining members, such as the font and renderer it refers to.
WebHost::~WebHost() {
    audio_.reset();
    if (world_) world_->input().RemoveSource(input_.get());
    world_.reset();
}

void WebHost::Step(float dt) {
    const double start = emscripten_get_now();
    const double deviceRatio = WebCanvas::DeviceRatio();
    // A new size moves every pixel position: never while a press is held.
    if (drawRatio_ <= 0 || world_->input().touchCount() == 0) drawRatio_ = renderScale_.Ratio(deviceRatio);
    Screen& screen = world_->screen();
    canvas_->FrameSize(drawRatio_, screen.width, screen.height);
    screen.safeInsets = PageSafeInsets(canvas_->pixelRatio());
    PumpBrowserCamera();
    // No camera in the device: the practice picture films, and the poster view says so.
    if (LatestBrowserCameraAnswer() == BrowserCameraAnswer::Missing)
        if (ArSession* session = world_->findSystem<ArSession>()) session->SetSimulatedCamera(true);
    world_->Step(dt);
    storage_.AfterFrame(world_->preferences());
    times_.Add(emscripten_get_now() - start);
    renderScale_.AddFrame(dt * 1000.0, deviceRatio);
}

}  // namespace orv
