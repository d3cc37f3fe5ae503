#pragma once
// Shows the AR session's newest camera picture behind the cameras that show the camera image.
// The picture fills the viewport's height, as the session's field of view assumes, and is
// centred: a screen narrower than the picture crops its sides, a wider one shows dark borders
// beside it. Each new picture is uploaded once, straight from the camera's bytes (no copy on the
// way: the renderer reorders channels and rows as it samples), into the same texture while its
// size stays.

#include <cstdint>

#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace orv {

class ArSession;

class CameraBackground {
public:
    explicit CameraBackground(RenderDevice& device) : device_(device) {}
    ~CameraBackground();
    CameraBackground(const CameraBackground&) = delete;
    CameraBackground& operator=(const CameraBackground&) = delete;

    // Call before the frame's camera passes are built.
    void Update(const ArSession& session, const Screen& screen, SceneRenderer& scene);

private:
    RenderDevice& device_;
    TextureHandle texture_;
    std::int64_t shownIndex_ = -1;
    int width_ = 0, height_ = 0;
};

}  // namespace orv
