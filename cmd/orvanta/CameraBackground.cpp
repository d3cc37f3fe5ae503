#include "cmd/orvanta/CameraBackground.h"

#include "engine/ar/ArSession.h"

namespace orv {

CameraBackground::~CameraBackground() {
    if (texture_) device_.DestroyTexture(texture_);
}

void CameraBackground::Update(const ArSession& session, const Screen& screen, SceneRenderer& scene) {
    const std::shared_ptr<const TrackedFrame>& latest = session.latest();
    if (!latest || !latest->frame.IsWellFormed()) return;
    const CameraFrame& frame = latest->frame;
    if (frame.index != shownIndex_ || !texture_) {
        texture_ = device_.StreamTexture(
            texture_, {frame.width, frame.height,
                       frame.format == PixelFormat::Gray8 ? StreamLayout::Gray8 : StreamLayout::Bgr8, frame.pixels});
        shownIndex_ = frame.index;
        width_ = frame.width;
        height_ = frame.height;
    }
    // The share of the picture's width the screen shows at the picture's full height; v runs
    // down the stream texture, so the rectangle's bottom takes v = 1.
    const float shown = screen.aspect() * static_cast<float>(height_) / static_cast<float>(width_);
    scene.SetCameraImage(BackgroundImage{texture_, {{0.5f - shown / 2, 1}, {0.5f + shown / 2, 0}}, {1, 1, 1, 1}});
}

}  // namespace orv
