#pragma once
// Where camera frames come from: a capture device, a video file, a folder of images or a
// synthetic hand-held camera. Implementations live in backends; the engine sees only this.

#include "engine/ar/CameraFrame.h"

#include <string>

namespace orv {

class CameraSource {
public:
    virtual ~CameraSource() = default;

    // False when the source could not be opened (the reason is in the log); Read then fails.
    virtual bool IsOpen() const = 0;

    // Fills `frame` with the next picture and returns true, or returns false at the end of
    // the stream or on a read error (logged). May block for up to one frame interval, so
    // callers on the main thread read through a worker.
    virtual bool Read(CameraFrame& frame) = 0;

    // What the source is, for logs ("device:0", "synthetic:7", a path).
    virtual std::string Describe() const = 0;
};

}  // namespace orv
