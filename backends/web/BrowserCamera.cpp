/*
 * Brings pictures from the web page's camera to a reader that blocks on another thread. Pump runs
 * on the page's main thread: its first call asks for the camera, and later calls copy a picture
 * when Read is waiting for one. The browser's reply reaches the camera object through
 * orv_web_camera_answer, which finds it by the shared active pointer. Once the camera is refused
 * or missing, Read hands over to the synthetic camera. Where both locks are needed, activeMutex is
 * taken before the camera's own mutex_, and this order must be kept.
 */
#include "backends/web/BrowserCamera.h"

#include <chrono>

#include <emscripten.h>
#include <emscripten/threading.h>

#include "engine/diag/Log.h"

namespace orv {
namespace {

std::mutex activeMutex;
BrowserCamera* active = nullptr;  // guarded by activeMutex

// Keeps the video, its stream and a canvas in Module.orvantaCamera, the state that the grab and
// close functions share. The facing mode and sizes are only wishes, so the grab reads the video's
// real size.
EM_JS(void, orv_web_camera_request, (), {
    const media = navigator.mediaDevices;
    if (!media || !media.getUserMedia) {
        Module._orv_web_camera_answer(2);
        return;
    }
    media.getUserMedia({audio : false, video : {facingMode : "environment", width : {ideal : 640}, height : {ideal : 480}}})
        .then(function(stream) {
            const video = document.createElement("video");
            // Browsers let a muted video start without a click, and playsInline keeps phones from
            // opening it full screen.
            video.muted = true;
            video.playsInline = true;
            video.srcObject = stream;
            const canvas = document.createElement("canvas");
            // No playing time equals -1, so the first picture always counts as new.
            Module.orvantaCamera = {video : video, stream : stream, canvas : canvas,
                                    context : canvas.getContext("2d", {willReadFrequently : true}), last : -1};
            return video.play().then(function() { Module._orv_web_camera_answer(1); });
        })
        .catch(function(error) {
            console.log("camera: " + error);
            // The user or the browser's settings said no; anything else: no camera to open.
            const refused = error && (error.name === "NotAllowedError" || error.name === "SecurityError");
            Module._orv_web_camera_answer(refused ? 0 : 2);
        });
});

// Puts the newest video picture into `rgba` (at most maxWidth wide) and gives its size as
// width << 16 | height, or 0 when there is none yet. Where the browser can copy a video frame's
// pixels out by itself (VideoFrame.copyTo), the copy runs in the background and its picture comes
// at a later call: drawing the video into a canvas to read it back waits until the GPU is done
// with the page's drawing, 6 to 20 ms a frame with a software GPU. Pictures come straight from
// the canvas where that copy fails.
EM_JS(int, orv_web_camera_grab, (std::uint8_t* rgba, int maxWidth), {
    const camera = Module.orvantaCamera;
    if (!camera || camera.video.readyState < 2 || !camera.video.videoWidth) return 0;
    if (camera.copied) {
        // A copy that an earlier call started has finished. It is cleared to be handed out once,
        // and its own size is returned because the video's may have changed since.
        const picture = camera.copied;
        camera.copied = null;
        HEAPU8.set(picture.pixels, rgba);
        return (picture.width << 16) | picture.height;
    }
    if (camera.copying || camera.video.currentTime === camera.last) return 0;
    camera.last = camera.video.currentTime;
    const scale = Math.min(1, maxWidth / camera.video.videoWidth);
    const width = Math.max(1, Math.round(camera.video.videoWidth * scale));
    const height = Math.max(1, Math.round(camera.video.videoHeight * scale));
    if (camera.copyInBackground === undefined) camera.copyInBackground = typeof VideoFrame === "function";
    if (camera.copyInBackground) {
        // While this is set, further calls return 0, so one copy runs at a time.
        camera.copying = true;
        // A 1280x720 video with maxWidth 640 has scale 0.5 and is first shrunk to 640x360; at
        // scale 1 the video itself is the source.
        const whole = scale === 1 ? Promise.resolve(camera.video)
                                  : createImageBitmap(camera.video, {resizeWidth : width, resizeHeight : height});
        whole.then(function(source) {
                 // An ImageBitmap carries no time of its own, so the constructor needs a
                 // timestamp; nothing here reads it.
                 const frame = new VideoFrame(source, {timestamp : 0});
                 // The copy ends after this call has returned, so it needs an array of its own and
                 // cannot write to rgba.
                 const pixels = new Uint8Array(width * height * 4);
                 const done = function() {
                     frame.close();
                     // Frames and bitmaps hold picture memory until they are closed; a video
                     // element has no close, hence the test.
                     if (source.close) source.close();
                 };
                 // Another size would not fit the array's layout of width x height x 4 bytes. The
                 // error ends in the catch below, which switches to the canvas.
                 if (frame.visibleRect.width !== width || frame.visibleRect.height !== height) {
                     done();
                     throw new Error("the video frame is " + frame.visibleRect.width + "x" + frame.visibleRect.height);
                 }
                 return frame.copyTo(pixels, {format : "RGBA"}).then(
                     function() {
                         done();
                         camera.copied = {pixels : pixels, width : width, height : height};
                     },
                     function(error) {
                         done();
                         // Thrown again so that a failed copy also reaches the catch below.
                         throw error;
                     });
             })
            .catch(function(error) {
                console.log("camera: the video's pixels are read through a canvas (" + error + ")");
                camera.copyInBackground = false;
                // Makes the current video picture count as new again, so the next call can read it
                // through the canvas.
                camera.last = -1;
            })
            .finally(function() { camera.copying = false; });
        return 0;
    }
    if (camera.canvas.width !== width || camera.canvas.height !== height) {
        // Setting a canvas's size clears it and resets its context, so it is done only on a
        // change.
        camera.canvas.width = width;
        camera.canvas.height = height;
    }
    camera.context.drawImage(camera.video, 0, 0, width, height);
    HEAPU8.set(camera.context.getImageData(0, 0, width, height).data, rgba);
    return (width << 16) | height;
});

// Stopping the tracks releases the device; with the state gone, later grabs return 0.
EM_JS(void, orv_web_camera_close, (), {
    const camera = Module.orvantaCamera;
    if (!camera) return;
    for (const track of camera.stream.getTracks()) track.stop();
    Module.orvantaCamera = null;
});

// The longest Read blocks before it gives a black frame.
constexpr auto kPictureWait = std::chrono::seconds(1);

}  // namespace

// 1: allowed; 0: refused by the user or the browser; 2: no camera could be opened.
extern "C" EMSCRIPTEN_KEEPALIVE void orv_web_camera_answer(int answer) {
    // The reply may come after the camera object is gone; it is then dropped.
    const std::lock_guard lock(activeMutex);
    if (active) active->Answer(answer == 1 ? BrowserCameraAnswer::Allowed : answer == 0 ? BrowserCameraAnswer::Refused
                                                                                        : BrowserCameraAnswer::Missing);
}

// Pending also stands for there being no browser camera at all.
BrowserCameraAnswer LatestBrowserCameraAnswer() {
    const std::lock_guard lock(activeMutex);
    return active ? active->answer() : BrowserCameraAnswer::Pending;
}

BrowserCamera::BrowserCamera(const cv::Mat& print, const vision::SyntheticCameraSettings& synthetic)
    : synthetic_(print, synthetic), openedAt_(emscripten_get_now()) {
    const std::lock_guard lock(activeMutex);
    if (active) Log::Error("camera: a second browser camera replaces the first");
    active = this;
}

BrowserCamera::~BrowserCamera() {
    // Pump and Answer are called with this lock held, so taking it waits for a running one to
    // finish before the members go away.
    const std::lock_guard lock(activeMutex);
    // A later camera may have taken the place of this one and must stay active.
    if (active == this) active = nullptr;
    // The video belongs to the page's main thread; it is stopped there.
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, reinterpret_cast<void*>(orv_web_camera_close));
}

std::string BrowserCamera::Describe() const {
    const std::lock_guard lock(mutex_);
    if (state_ == State::Refused) return "browser (not allowed: " + synthetic_.Describe() + ")";
    if (state_ == State::Missing) return "browser (no camera: " + synthetic_.Describe() + ")";
    return "browser";
}

BrowserCameraAnswer BrowserCamera::answer() const {
    const std::lock_guard lock(mutex_);
    switch (state_) {
        case State::Allowed: return BrowserCameraAnswer::Allowed;
        case State::Refused: return BrowserCameraAnswer::Refused;
        case State::Missing: return BrowserCameraAnswer::Missing;
        default: return BrowserCameraAnswer::Pending;
    }
}

// Stores the reply, then logs and notifies with the lock released, so a woken Read can take it at
// once. A refusal thus ends Read's wait without running out the full second.
void BrowserCamera::Answer(BrowserCameraAnswer answer) {
    {
        const std::lock_guard lock(mutex_);
        state_ = answer == BrowserCameraAnswer::Allowed   ? State::Allowed
                 : answer == BrowserCameraAnswer::Refused ? State::Refused
                                                          : State::Missing;
    }
    Log::Info(answer == BrowserCameraAnswer::Allowed   ? "camera: the browser's camera is allowed"
              : answer == BrowserCameraAnswer::Refused ? "camera: the browser's camera is not allowed; filming with the synthetic camera"
                                                       : "camera: the browser found no camera; filming with the synthetic camera");
    ready_.notify_all();
}

void BrowserCamera::Pump() {
    {
        const std::lock_guard lock(mutex_);
        // The first call passes on to the request below. After that a call gets through only when
        // the camera is allowed, Read is waiting and the last picture has been taken.
        if (state_ == State::Unasked) state_ = State::Asked;
        else if (state_ != State::Allowed || !waiting_ || fresh_) return;
    }
    // An empty buffer marks the first call; giving it a size records that the request was made.
    if (grab_.empty()) {
        orv_web_camera_request();
        grab_.resize(static_cast<std::size_t>(kMaxWidth) * kMaxWidth * 4);
        return;
    }
    // Fills grab_ without holding mutex_, because reading pixels can be slow; only the copy into
    // rgba_ below needs the lock.
    const int size = orv_web_camera_grab(grab_.data(), kMaxWidth);
    if (size == 0) return;
    {
        const std::lock_guard lock(mutex_);
        // Undoes the packing: 41943520 is 640 << 16 | 480, so width 640 and height 480.
        width_ = size >> 16;
        height_ = size & 0xffff;
        rgba_.assign(grab_.begin(), grab_.begin() + static_cast<std::ptrdiff_t>(width_) * height_ * 4);
        fresh_ = true;
    }
    ready_.notify_all();
}

// Gives the next picture as BGR, waiting up to kPictureWait for it. A late picture is no failure:
// the caller gets a black frame and true.
bool BrowserCamera::Read(CameraFrame& frame) {
    std::unique_lock lock(mutex_);
    // Tells Pump that a picture is wanted; without a reader no pixels are copied.
    waiting_ = true;
    ready_.wait_for(lock, kPictureWait, [this] { return fresh_ || state_ == State::Refused || state_ == State::Missing; });
    waiting_ = false;
    if (state_ == State::Refused || state_ == State::Missing) {
        // The synthetic camera needs none of the guarded state, so Pump, Answer and Describe are
        // not held up while it draws.
        lock.unlock();
        return synthetic_.Read(frame);
    }
    frame.format = PixelFormat::Bgr8;
    // Counts this camera's own frames, black ones included.
    frame.index = next_++;
    // The browser's clock runs in milliseconds; time 0 is when this object was made.
    frame.timeSeconds = (emscripten_get_now() - openedAt_) / 1000.0;
    if (!fresh_) {  // no picture yet: black, at the size of the last one
        frame.width = width_ > 0 ? width_ : kMaxWidth;
        frame.height = height_ > 0 ? height_ : kMaxWidth * 3 / 4;
        frame.pixels.assign(frame.ExpectedSize(), 0);
    } else {
        frame.width = width_;
        frame.height = height_;
        frame.pixels.resize(frame.ExpectedSize());
        const std::uint8_t* from = rgba_.data();
        // Turns RGBA into BGR and drops the alpha: (10, 20, 30, 255) becomes (30, 20, 10). The two
        // pointers step by 3 and 4 bytes, so they stay on the same pixel.
        for (std::uint8_t* to = frame.pixels.data(); to < frame.pixels.data() + frame.pixels.size(); to += 3, from += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
        // Lets Pump fetch the next picture; until then it leaves rgba_ alone.
        fresh_ = false;
    }
    frame.intrinsics = CameraIntrinsics::Guess(frame.width, frame.height);
    return true;
}

void PumpBrowserCamera() {
    const std::lock_guard lock(activeMutex);
    if (active) active->Pump();
}

}  // namespace orv
