#pragma once
// Draws one frame of a world: the AR camera picture behind the cameras that show it, the
// cameras' passes, the UI, and on top of everything the black cover of a scene transition
// (TransitionLoader::fadeAlpha). Textures are content paths, decoded on first use; paths
// that would leave the content folder are refused.

#include <filesystem>

#include "cmd/orvanta/CameraBackground.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiRenderer.h"

namespace orv {

class World;

class FrameRenderer {
public:
    // `device` must outlive the renderer.
    FrameRenderer(RenderDevice& device, const std::filesystem::path& contentRoot);

    // BeginFrame at the world's screen size, the frame's draws, Submit.
    void Render(World& world);

private:
    RenderDevice& device_;
    TextureCache textures_;
    SceneRenderer scene_;
    UiRenderer ui_;
    CameraBackground cameraImage_;
    DrawList frame_;  // kept between frames so its buffers are reused
};

}  // namespace orv
