/*
 * Stands in for a renderer by bookkeeping alone: creating records an id, destroying erases it, and
 * no pixels or vertices are kept. Textures and meshes draw ids from one counter that starts at 1,
 * so 0 stays free for the empty handle. BeginFrame stores the size that ReadPixels later uses.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/diag/Log.h"

namespace orv {

TextureHandle NullRenderDevice::CreateTexture(const Image& image, const TextureSettings&) {
    if (image.Empty()) {
        Log::Error("render: cannot create a texture from an empty image");
        return {};
    }
    textures_.emplace(nextId_, std::pair{image.width, image.height});
    return {nextId_++};
}

// Erasing an unknown id, or 0, does nothing.
void NullRenderDevice::DestroyTexture(TextureHandle texture) { textures_.erase(texture.id); }

// A picture of unchanged size keeps its handle; going from 640 x 480 to 1280 x 720 drops the old
// id and returns a new one. An inconsistent picture also drops the old texture and yields the
// empty handle.
TextureHandle NullRenderDevice::StreamTexture(TextureHandle texture, const StreamPicture& picture) {
    const auto found = textures_.find(texture.id);
    if (picture.IsConsistent() && found != textures_.end() && found->second == std::pair{picture.width, picture.height})
        return texture;
    DestroyTexture(texture);
    if (!picture.IsConsistent()) return {};
    textures_[nextId_] = {picture.width, picture.height};
    return {nextId_++};
}

std::optional<std::pair<int, int>> NullRenderDevice::TextureSize(TextureHandle texture) const {
    const auto found = textures_.find(texture.id);
    return found == textures_.end() ? std::nullopt : std::optional(found->second);
}

MeshHandle NullRenderDevice::CreateMesh(const Mesh& mesh) {
    if (mesh.indices.empty()) {
        Log::Error("render: cannot create a mesh without triangles");
        return {};
    }
    meshes_.insert(nextId_);
    return {nextId_++};
}

void NullRenderDevice::DestroyMesh(MeshHandle mesh) { meshes_.erase(mesh.id); }

void NullRenderDevice::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
}

void NullRenderDevice::Submit(const DrawList& frame) {
    // Reset so that counts do not add up across frames.
    particles_ = 0;
    for (const CameraPass& camera : frame.cameras)
        for (const ParticleDraw& draw : camera.particles) particles_ += draw.quads.size();
}

Image NullRenderDevice::ReadPixels() { return Image::Filled(width_, height_, {0, 0, 0, 1}); }

}  // namespace orv
