#pragma once
// A small scene that uses every kind of draw once: a textured quad and a globe in a perspective
// camera, a sprite, additive particles, Korean and English text, UI images filled to a half (bar and radial) and
// one at half alpha. The headless reference test and the render benchmark both draw it.

#include <memory>

#include "backends/text/FreeTypeFont.h"
#include "engine/render/RenderDevice.h"

namespace orv {

class RenderFixture {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // Empty when the font is missing (the reason is in the log).
    static std::unique_ptr<RenderFixture> Create(RenderDevice& device);
    ~RenderFixture();

    const DrawList& Frame() const { return frame_; }

private:
    explicit RenderFixture(RenderDevice& device) : device_(device) {}

    RenderDevice& device_;
    std::unique_ptr<FreeTypeFont> font_;
    TextureHandle checker_, disc_, globe_;
    MeshHandle quad_, sphere_;
    DrawList frame_;
};

}  // namespace orv
