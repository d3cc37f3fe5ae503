#pragma once
// A RenderDevice that draws nothing, for engine tests: it hands out handles, counts the live
// ones and the particles of the last frame, and reads back a black frame of the right size.

#include <cstddef>
#include <set>

#include "engine/render/RenderDevice.h"

namespace orv {

class NullRenderDevice final : public RenderDevice {
public:
    TextureHandle CreateTexture(const Image& image, const TextureSettings& settings = {}) override;
    void DestroyTexture(TextureHandle texture) override;
    MeshHandle CreateMesh(const Mesh& mesh) override;
    void DestroyMesh(MeshHandle mesh) override;

    void BeginFrame(int width, int height) override;
    void Submit(const DrawList& frame) override;
    Image ReadPixels() override;

    std::size_t LiveTextures() const { return textures_.size(); }
    std::size_t LiveMeshes() const { return meshes_.size(); }
    std::size_t SubmittedParticles() const { return particles_; }  // in the last Submit, all cameras

private:
    std::uint32_t nextId_ = 1;
    std::set<std::uint32_t> textures_;
    std::set<std::uint32_t> meshes_;
    std::size_t particles_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace orv
