/*
 * Takes the desktop app from its options to an exit code. Create opens a display, builds the world
 * on it, connects font, renderer, input, audio and AR, and loads the first scene last; Run then
 * repeats Step until finished() holds. Within a Step the world's Render phase calls back into
 * RenderFrame through a hook, and sound and presentation follow. times_ is both the timing record
 * and the frame counter that the limit is checked against.
 */
#include "cmd/orvanta/AppHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "backends/vision/camera/CameraFactory.h"
#include "cmd/orvanta/InputScript.h"
#include "cmd/orvanta/ArStartup.h"
#include "cmd/orvanta/TurnDeviceOverlay.h"
#include "cmd/orvanta/UserFolders.h"
#include "engine/diag/Log.h"
#include "engine/physics/PointerRouter.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

namespace orv {
namespace {

// The option wins, then the environment variable, then the built-in folder; a variable set to an
// empty string counts as unset.
std::filesystem::path ContentFolder(const Options& options) {
    if (!options.content.empty()) return options.content;
    if (const char* env = std::getenv("ORVANTA_CONTENT_DIR"); env && *env) return env;
    return ORVANTA_DEFAULT_CONTENT_DIR;
}

constexpr float kDefaultDt = 1.0f / 60.0f;

}  // namespace

AppHost::AppHost(const Options& options)
    : options_(options), screenshots_(options.screenshotDir, options.screenshotEvery) {}

AppHost::~AppHost() {
    // The world was given a bare pointer to input_, and audio_ works on the world's mixer, so both
    // are detached before the world goes. world_ is null when Create gave up for lack of a
    // display.
    if (world_) world_->input().RemoveSource(input_.get());
    audio_.reset();
    world_.reset();
}

std::unique_ptr<AppHost> AppHost::Create(const Options& options) {
    std::unique_ptr<AppHost> host(new AppHost(options));
    if (!options.headless) {
        host->display_ = AppDisplay::OpenWindow(options.width, options.height);
        if (!host->display_) Log::Warning("orvanta: no window could be opened; rendering offscreen instead");
    }
    if (!host->display_) host->display_ = AppDisplay::OpenHeadless(options.width, options.height);
    if (!host->display_) {
        Log::Error("orvanta: cannot start: no window and no offscreen context");
        return nullptr;
    }
    std::optional<ScriptedInput> script;
    if (!options.script.empty()) script = LoadInputScript(options.script);
    const int scriptFrames = script ? script->lastFrame() : 0;
    // The first match wins. An explicit count beats the rest, even 0, which ends the run before
    // its first frame; -1 means no limit. A headless run without a tour whose script ends at frame
    // 240 gets 240, while one with no loaded script gets kHeadlessDefaultFrames.
    host->frameLimit_ = options.frames >= 0                      ? options.frames
                        : options.tour                           ? kTourFrameLimit
                        : !host->headless()                      ? -1
                        : scriptFrames > 0                       ? scriptFrames
                                                                 : kHeadlessDefaultFrames;

    const std::filesystem::path content = ContentFolder(options);
    // A tour is a first launch: its preferences live in memory and the user's stay untouched.
    host->world_ = std::make_unique<World>(
        WorldOptions{content, options.tour ? std::filesystem::path() : PreferencesPath(), options.seed});
    if (options.fixedStep > 0) host->world_->SetFixedStep(options.fixedStep);
    World& world = *host->world_;
    if (options.tour) {
        host->tour_ = std::make_unique<Tour>(AppTour(options.language.empty() ? "Korean" : options.language),
                                             options.screenshotDir);
    } else if (!options.language.empty()) {
        world.preferences().SetString("Language", options.language);
    }

    host->font_ = FreeTypeFont::LoadFirstUsable({ContentFontFiles(content), DefaultFontFiles()});
    world.system<UiSystem>().SetFont(host->font_.get());
    // Presses go to the UI first; what the UI does not take reaches the colliders.
    world.system<PointerRouter>().SetUiHandler(&world.system<UiSystem>());
    host->renderer_ = std::make_unique<FrameRenderer>(host->display_->device(), content);
    // The bare pointer stays good after Create returns: moving the unique_ptr out does not move
    // the host itself.
    world.AddHook(FramePhase::Render, [raw = host.get()] { raw->RenderFrame(); });

    // The script is moved away here, so its last frame had to be read earlier; RenderFrame later
    // reaches it through input_.
    host->input_ = std::make_unique<SdlInputSource>(host->display_->window().Handle(), std::move(script));
    world.input().AddSource(host->input_.get());

    host->audio_ = std::make_unique<AppAudio>(world, !host->headless());
    ArStartupSettings ar{options.camera, host->headless(), options.seed, vision::OpenCamera};
    ar.contentLoading = [renderer = host->renderer_.get()] { return renderer->TexturesLoading(); };
    host->arStarter_ = StartArWhenNeeded(world, ar);

    if (!world.scenes().LoadNow(options.scene)) {
        Log::Error("orvanta: cannot start: the scene '", options.scene, "' did not load from ", content.string());
        return nullptr;
    }
    KeepTurnDevicePrompt(world);
    // A frame of the first scene drawn and never shown: its pictures are decoded, the driver's
    // shaders for its draws compiled and its pixels drawn while the app starts, not inside the
    // first frame the child sees (42 ms of the main scene's opening frame on two cores).
    host->renderer_->Render(world);
    // Calling the renderer directly, not RenderFrame, keeps this warm-up frame out of the
    // screenshots and the tour, and times_ does not count it.
    host->display_->device().Finish();
    return host;
}

bool AppHost::finished() const {
    const bool limitReached = frameLimit_ >= 0 && times_.count() >= frameLimit_;
    const bool toured = tour_ && tour_->finished();
    return limitReached || toured || world_->quitRequested() || world_->input().quitRequested();
}

// A given dt comes first. Otherwise a windowed run measures the time since the previous call, so
// calls 20 ms apart give 0.02; the first call has no previous one and takes 1/60.
float AppHost::NextDelta() {
    const auto now = std::chrono::steady_clock::now();
    const auto last = lastFrame_;
    lastFrame_ = now;
    if (options_.dt > 0) return options_.dt;
    // Offscreen runs are reproducible: a fixed step unless one is given.
    if (headless() || last == std::chrono::steady_clock::time_point{}) return kDefaultDt;
    return std::chrono::duration<float>(now - last).count();
}

bool AppHost::Step() {
    // Checked before and after the frame: a limit of 0 draws nothing, and a limit of 3 makes the
    // third call return false.
    if (finished()) return false;
    const float dt = NextDelta();
    const auto start = std::chrono::steady_clock::now();
    display_->FrameSize(world_->screen().width, world_->screen().height);
    world_->Step(dt);
    // The mix advances by the world's own deltaTime, read after the step, not by the dt passed in.
    audio_->AfterFrame(world_->time().deltaTime);
    display_->Present();
    times_.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return !finished();
}

void AppHost::RenderFrame() {
    renderer_->Render(*world_);
    // This runs inside World::Step, ahead of Present, so captures are taken after drawing and
    // before the frame is shown.
    screenshots_.AfterFrame(display_->device(), world_->time().frameCount);
    if (tour_) tour_->AfterFrame(*world_, input_->script(), display_->device());
}

int AppHost::Run() {
    while (Step()) {
    }
    Log::WriteRepeatCounts();
    Log::Info(Summary());
    // A tour cut short, for example by the frame limit, gives the special exit code; other runs
    // return 0.
    return tour_ && !tour_->complete() ? kTourStoppedExitCode : 0;
}

std::string AppHost::Summary() const {
    char line[256];
    // A long scene name cannot overrun the buffer: snprintf cuts the line at 255 characters. The
    // 100th percentile serves as the worst frame.
    std::snprintf(line, sizeof line, "frames %d, simulated %.3f s, scene %s, objects %zu, frame mean %.2f ms, p95 %.2f ms, worst %.2f ms",
                  times_.count(), world_->time().time, world_->scenes().activeSceneName().c_str(),
                  world_->objectCount(), times_.Mean(), times_.Percentile(95),
                  times_.Percentile(100));
    return line;
}

}  // namespace orv
