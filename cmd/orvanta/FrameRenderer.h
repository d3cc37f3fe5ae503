#pragma once
// Draws one frame of a world: the AR camera picture behind the cameras that show it, the
// cameras' passes, the UI, and on top of everything the black cover of a scene transition
// (TransitionLoader::fadeAlpha). Textures are content paths, decoded on first use; paths
// that would leave the content folder are refused. When the loaded scenes change, the textures
// the new scenes do not draw in their first frames are released (those both draw stay).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
    std::vector<std::string> scenes_;   // the loaded scenes at the last frame
    std::uint64_t sweepFrom_ = 0;       // textures not drawn since this frame go ...
    std::uint64_t sweepAt_ = 0;         // ... after this one; 0: no sweep due
};

}  // namespace orv
