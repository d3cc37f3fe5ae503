#pragma once
// A RenderDevice that draws nothing, for engine tests: it hands out handles, counts the live
// ones, the size of each live texture and the particles of the last frame, and reads back a
// black frame of the right size.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/render/RenderDevice.h"

namespace orv {

class NullRenderDevice final : public RenderDevice {
public:
    TextureHandle CreateTexture(const Image& image, const TextureSettings& settings = {}) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureHandle StreamTexture(TextureHandle texture, const StreamPicture& picture) override;
    MeshHandle CreateMesh(const Mesh& mesh) override;
    void DestroyMesh(MeshHandle mesh) override;

    void BeginFrame(int width, int height) override;
    void Submit(const DrawList& frame) override;
    Image ReadPixels() override;

    std::size_t LiveTextures() const { return textures_.size(); }
    std::size_t LiveMeshes() const { return meshes_.size(); }
    // Width and height of a live texture; nullopt for any other handle.
    std::optional<std::pair<int, int>> TextureSize(TextureHandle texture) const;
    std::size_t SubmittedParticles() const { return particles_; }  // in the last Submit, all cameras

private:
    std::uint32_t nextId_ = 1;
    std::map<std::uint32_t, std::pair<int, int>> textures_;  // id: width, height
    std::set<std::uint32_t> meshes_;
    std::size_t particles_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace orv
