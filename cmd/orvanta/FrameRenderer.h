#pragma once
// Draws one frame of a world: the AR camera picture behind the cameras that show it, the
// cameras' passes, the UI, and on top of everything the black cover of a scene transition
// (TransitionLoader::fadeAlpha). Textures are content paths, decoded on first use; paths
// that would leave the content folder are refused. When the loaded scenes change, the textures
// the new scenes do not draw in their first frames are released (those both draw stay); within
// a scene, a texture not drawn for about ten seconds is released too, but for what found prints
// show.
//
// Pictures are decoded on a worker where they can be known ahead: when the loaded scenes
// change, what the image targets' content will show once found (the print seen across half the
// screen's width, kTargetDatabasePath giving the widths; scenes of a single print) is prepared and uploaded a few each frame, so
// the frame a print is first found in decodes nothing; a picture drawn larger than it was
// loaded is decoded larger there too, the smaller one showing meanwhile.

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
    // `device` must outlive the renderer. Without `decodeAhead` every picture is decoded on the
    // main thread when first drawn (a browser page, whose fixed pool of workers has none to spare).
    FrameRenderer(RenderDevice& device, const std::filesystem::path& contentRoot, bool decodeAhead = true);

    // BeginFrame at the world's screen size, the frame's draws, Submit.
    void Render(World& world);

    // Pictures are being prepared that are not textures yet.
    bool TexturesLoading() const { return textures_.Loading(); }
    // Waits until every picture asked for is a texture (tests).
    void AwaitTextures() { textures_.AwaitLoads(); }

private:
    void PrefetchFoundContent(World& world);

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
