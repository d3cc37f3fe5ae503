#pragma once
// What the engine asks of a renderer. Resources are created once and named by handles; a frame
// is BeginFrame, one Submit, and optionally ReadPixels. All calls come from the main thread.

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace orv {

struct TextureSettings {
    bool linearFilter = true;
    bool repeat = false;  // wrap UVs outside 0..1 instead of clamping
    bool mipmaps = false;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // An empty image gives the null handle (and an error in the log).
    virtual TextureHandle CreateTexture(const Image& image, const TextureSettings& settings = {}) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // Replaces the pixels of a live texture with an image of its size, keeping its storage (a
    // camera picture shown each frame). False, with nothing changed, for another size, an
    // inconsistent image or a handle that is not live.
    virtual bool UpdateTexture(TextureHandle texture, const Image& image) = 0;
    virtual MeshHandle CreateMesh(const Mesh& mesh) = 0;
    virtual void DestroyMesh(MeshHandle mesh) = 0;

    // Frame size in pixels (a window's drawable size, or the offscreen target's).
    virtual void BeginFrame(int width, int height) = 0;
    virtual void Submit(const DrawList& frame) = 0;
    // The pixels of the current frame, row 0 at the top.
    virtual Image ReadPixels() = 0;
};

}  // namespace orv
