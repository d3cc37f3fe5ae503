#include "cmd/orvanta/CameraBackground.h"

#include "engine/ar/ArSession.h"

namespace orv {
namespace {

// Converts `frame` into `image`, reusing its buffer when the size is unchanged.
void CopyAsRgba(const CameraFrame& frame, Image& image) {
    image.width = frame.width;
    image.height = frame.height;
    image.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    const int step = BytesPerPixel(frame.format);
    const std::uint8_t* in = frame.pixels.data();
    std::uint8_t* out = image.pixels.data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(frame.width) * frame.height; i < n; ++i, in += step, out += 4) {
        const bool gray = frame.format == PixelFormat::Gray8;
        out[0] = gray ? in[0] : in[2];
        out[1] = gray ? in[0] : in[1];
        out[2] = in[0];
        out[3] = 255;
    }
}

// Beside a picture narrower than the screen: a dark neutral grey.
constexpr Color kCameraBorder{0.11f, 0.12f, 0.14f, 1};

}  // namespace

CameraBackground::~CameraBackground() {
    if (texture_) device_.DestroyTexture(texture_);
}

void CameraBackground::Update(const ArSession& session, const Screen& screen, SceneRenderer& scene) {
    const std::shared_ptr<const TrackedFrame>& latest = session.latest();
    if (!latest || !latest->frame.IsWellFormed()) return;
    if (latest->frame.index != shownIndex_ || !texture_) {
        CopyAsRgba(latest->frame, picture_);
        if (!texture_ || !device_.UpdateTexture(texture_, picture_)) {
            if (texture_) device_.DestroyTexture(texture_);
            texture_ = device_.CreateTexture(picture_);
        }
        shownIndex_ = latest->frame.index;
        width_ = latest->frame.width;
        height_ = latest->frame.height;
    }
    // The share of the picture's width the screen shows at the picture's full height: a narrower
    // screen crops the sides; a wider one shows the whole picture centred between dark borders
    // (stretching its edge columns would smear them into stripes).
    const float shown = screen.aspect() * static_cast<float>(height_) / static_cast<float>(width_);
    if (shown <= 1) {
        scene.SetCameraImage(BackgroundImage{texture_, {{0.5f - shown / 2, 0}, {0.5f + shown / 2, 1}}, {1, 1, 1, 1}});
    } else {
        const float covered = 1 / shown;
        scene.SetCameraImage(BackgroundImage{texture_, {{0, 0}, {1, 1}}, {1, 1, 1, 1},
                                             {{0.5f - covered / 2, 0}, {0.5f + covered / 2, 1}}, kCameraBorder});
    }
}

}  // namespace orv
