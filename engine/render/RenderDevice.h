#pragma once
// What the engine asks of a renderer. Resources are created once and named by handles; a frame
// is BeginFrame, one Submit, and optionally ReadPixels. All calls come from the main thread.

#include <cstdint>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace orv {

// A picture as a camera hands it over: rows top first, tightly packed, in the camera's layout.
enum class StreamLayout : std::uint8_t { Gray8, Bgr8 };
struct StreamPicture {
    int width = 0;
    int height = 0;
    StreamLayout layout = StreamLayout::Bgr8;
    std::span<const std::uint8_t> bytes;  // width * height bytes per channel

    bool IsConsistent() const {
        return width > 0 && height > 0 &&
               bytes.size() == static_cast<std::size_t>(width) * height * (layout == StreamLayout::Gray8 ? 1 : 3);
    }
};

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
    // A texture for a stream of pictures (a camera's, one each frame), filled straight from the
    // picture's bytes: no conversion and no reordering of its rows, so the texture's v = 0 is
    // the picture's top row (draw it with v flipped). `texture`, when it is a live stream
    // texture of the picture's size and layout, is refilled in place and returned; otherwise it
    // is destroyed and a new one returned. An inconsistent picture gives the null handle (and
    // an error in the log), `texture` destroyed.
    virtual TextureHandle StreamTexture(TextureHandle texture, const StreamPicture& picture) = 0;
    virtual MeshHandle CreateMesh(const Mesh& mesh) = 0;
    virtual void DestroyMesh(MeshHandle mesh) = 0;

    // Frame size in pixels (a window's drawable size, or the offscreen target's).
    virtual void BeginFrame(int width, int height) = 0;
    virtual void Submit(const DrawList& frame) = 0;
    // The pixels of the current frame, row 0 at the top.
    virtual Image ReadPixels() = 0;
};

}  // namespace orv
