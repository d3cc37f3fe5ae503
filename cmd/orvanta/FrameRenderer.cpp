#include "cmd/orvanta/FrameRenderer.h"

#include <algorithm>

#include "backends/image/ImageFile.h"
#include "cmd/orvanta/ArStartup.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/FoundContent.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

// Frames a new scene has to draw what it shows before the textures it did not draw are released.
constexpr std::uint64_t kSweepFrames = 2;

// A picture drawn and then not for this many frames (ten seconds at 60 a second: a notice seen
// once, a closed popup) lets its texture go, looked for once a second; it is decoded again if it
// shows again. What found prints show stays (see TextureCache::ReleaseIdleSince).
constexpr std::uint64_t kIdleFrames = 600;
constexpr std::uint64_t kIdleCheckEvery = 60;

// Pixels of prepared pictures made into textures per frame: about a millisecond of uploading
// with the software renderer.
constexpr std::size_t kUploadBytesPerFrame = 4u << 20;

ImageDecoder ContentImages(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& path, const HalvingChoice& halvings) -> std::optional<Image> {
        std::string why;
        const std::optional<std::filesystem::path> file = ResolveContentPath(root, path, why);
        if (!file) {
            Log::Error("texture '", path, "': ", why);
            return std::nullopt;
        }
        return LoadImageFile(file->string(), halvings);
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

FrameRenderer::FrameRenderer(RenderDevice& device, const std::filesystem::path& contentRoot, bool decodeAhead)
    : device_(device),
      textures_(device, ContentImages(contentRoot)),
      scene_(device, textures_),
      ui_(textures_),
      cameraImage_(device) {
    if (decodeAhead) textures_.StartBackgroundLoading();
}

void FrameRenderer::PrefetchFoundContent(World& world) {
    std::vector<const ImageTarget*> handlers;
    const Camera* arCamera = nullptr;
    for (const auto& object : world.objects()) {
        if (object->destroyed()) continue;
        for (const ImageTarget* handler : object->GetComponents<ImageTarget>()) handlers.push_back(handler);
        if (const Camera* camera = object->GetComponent<Camera>(); camera && camera->showsCameraImage && !arCamera)
            arCamera = camera;
    }
    // Scenes of many prints (the coloring pages) show one of them at a time: preparing every
    // print's content would hold all their pictures at once, so only a single print's is.
    const auto differentPrint = [&](const ImageTarget* h) { return h->targetName != handlers.front()->targetName; };
    if (handlers.empty() || std::any_of(handlers.begin(), handlers.end(), differentPrint) || !arCamera ||
        !std::filesystem::exists(world.resources().root() / kTargetDatabasePath))
        return;
    TargetDatabase database;
    if (!database.Load(world.resources(), kTargetDatabasePath)) return;
    const Screen& screen = world.screen();
    for (const ImageTarget* handler : handlers)
        for (const TargetDatabase::Entry& entry : database.entries()) {
            if (entry.definition.name != handler->targetName) continue;
            // Across half the screen, as a hand-held print is mostly seen; a nearer view has its
            // pictures decoded larger in the background.
            const Mat4 view = ViewAcrossPrint(*handler, static_cast<float>(entry.definition.widthMetres), 0.5f,
                                              arCamera->fieldOfView, screen.aspect());
            scene_.Prefetch(ObjectsShownWhenFound(*handler), *arCamera, view,
                            {static_cast<float>(screen.width), static_cast<float>(screen.height)});
        }
}

void FrameRenderer::Render(World& world) {
    textures_.BeginFrame();
    if (const std::vector<std::string>& scenes = world.scenes().loadedScenes(); scenes != scenes_) {
        scenes_ = scenes;
        sweepFrom_ = textures_.frame();
        sweepAt_ = sweepFrom_ + kSweepFrames;
        PrefetchFoundContent(world);
    }
    textures_.UploadLoaded(kUploadBytesPerFrame);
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
    if (textures_.frame() == sweepAt_) textures_.ReleaseUnusedSince(sweepFrom_);
    if (const std::uint64_t frame = textures_.frame(); frame % kIdleCheckEvery == 0 && frame > kIdleFrames)
        textures_.ReleaseIdleSince(frame - kIdleFrames);
}

}  // namespace orv
