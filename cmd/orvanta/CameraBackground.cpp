#include "cmd/orvanta/CameraBackground.h"

#include "engine/ar/ArSession.h"

namespace orv {
namespace {

// Beside a picture narrower than the screen: a dark neutral grey.
constexpr Color kCameraBorder{0.11f, 0.12f, 0.14f, 1};

}  // namespace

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
    // The share of the picture's width the screen shows at the picture's full height: a narrower
    // screen crops the sides; a wider one shows the whole picture centred between dark borders
    // (stretching its edge columns would smear them into stripes). v runs down the stream
    // texture, so a rectangle's bottom takes v = 1.
    const float shown = screen.aspect() * static_cast<float>(height_) / static_cast<float>(width_);
    if (shown <= 1) {
        scene.SetCameraImage(BackgroundImage{texture_, {{0.5f - shown / 2, 1}, {0.5f + shown / 2, 0}}, {1, 1, 1, 1}});
    } else {
        const float covered = 1 / shown;
        scene.SetCameraImage(BackgroundImage{texture_, {{0, 1}, {1, 0}}, {1, 1, 1, 1},
                                             {{0.5f - covered / 2, 0}, {0.5f + covered / 2, 1}}, kCameraBorder});
    }
}

}  // namespace orv
