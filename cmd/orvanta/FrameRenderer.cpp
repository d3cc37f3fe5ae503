/*
 * Renders a world by gathering camera passes, UI and transition cover into one reused draw list
 * and submitting it to the device. The scene and UI renderers are built on one texture cache,
 * whose frame counter also times the release of textures after the loaded scenes change. The
 * camera picture is handed over before the passes are added, and the cover is appended last so
 * that it lies above the UI.
 */
#include "cmd/orvanta/FrameRenderer.h"

#include "backends/image/ImageFile.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

// Frames a new scene has to draw what it shows before the textures it did not draw are released.
constexpr std::uint64_t kSweepFrames = 2;

ImageDecoder ContentImages(std::filesystem::path root) {
    // The decoder keeps its own copy of the root because it is called long after this function has
    // returned.
    return [root = std::move(root)](const std::string& path) -> std::optional<Image> {
        std::string why;
        const std::optional<std::filesystem::path> file = ResolveContentPath(root, path, why);
        if (!file) {
            Log::Error("texture '", path, "': ", why);
            return std::nullopt;
        }
        return LoadImageFile(file->string());
    };
}

// A black rectangle over the whole screen, `alpha` opaque; untextured draws are plain white.
UiImageDraw Cover(const Screen& screen, float alpha) {
    UiImageDraw cover;
    cover.rect = {{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    cover.color = {0, 0, 0, alpha};
    return cover;
}

}  // namespace

// `scene_` and `ui_` are constructed from `textures_`, so it must stay declared before them in the
// class.
FrameRenderer::FrameRenderer(RenderDevice& device, const std::filesystem::path& contentRoot)
    : device_(device),
      textures_(device, ContentImages(contentRoot)),
      scene_(device, textures_),
      ui_(textures_),
      cameraImage_(device) {}

void FrameRenderer::Render(World& world) {
    textures_.BeginFrame();
    // A change seen at frame 100 sets the sweep for frame 102, counting use from frame 100.
    // Another change before then overwrites both numbers and restarts the wait.
    if (const std::vector<std::string>& scenes = world.scenes().loadedScenes(); scenes != scenes_) {
        scenes_ = scenes;
        sweepFrom_ = textures_.frame();
        sweepAt_ = sweepFrom_ + kSweepFrames;
    }
    const Screen& screen = world.screen();
    frame_.cameras.clear();
    frame_.ui.clear();
    device_.BeginFrame(screen.width, screen.height);
    if (const ArSession* ar = world.findSystem<ArSession>()) cameraImage_.Update(*ar, screen, scene_);
    scene_.AddCameraPasses(world, frame_);
    ui_.AddUi(world, frame_);
    if (const TransitionLoader* loader = world.findSystem<TransitionLoader>(); loader && loader->fadeAlpha() > 0)
        frame_.ui.push_back(Cover(screen, loader->fadeAlpha()));
    device_.Submit(frame_);
    // Runs at the end of the frame, when this frame's draws have already been gathered. Testing
    // for equality makes it happen once per change.
    if (textures_.frame() == sweepAt_) textures_.ReleaseUnusedSince(sweepFrom_);
}

}  // namespace orv
