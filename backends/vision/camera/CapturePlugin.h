#pragma once
// The interface of the capture module (orvanta_capture): OpenCV's video capture, built as a
// module that CaptureCamera loads the first time a capture device or a video file is opened.
// Linking video capture into the app would load about 250 libraries (codecs, GDAL, ...) and
// some 60 MB of their pages into every run, camera or not. Plain C types only: the module
// shares no engine code with the app.

#include <cstddef>

namespace orv::vision {

struct CapturePluginApi {
    // An open capture, or null with `error` (of `errorSize` bytes) saying why.
    void* (*openDevice)(int index, int width, int height, char* error, int errorSize);
    void* (*openFile)(const char* path, char* error, int errorSize);
    double (*framesPerSecond)(void* capture);  // 0 when unknown
    // 1 with the next picture's 8-bit BGR pixels (valid until the next call), 0 at the end of
    // the stream, -1 on an error described in `error`.
    int (*read)(void* capture, const unsigned char** bgr, int* width, int* height, std::size_t* rowBytes,
                char* error, int errorSize);
    void (*close)(void* capture);
};

// The symbol the module exports.
inline constexpr const char* kCapturePluginEntry = "orv_capture_plugin";
using CapturePluginEntry = const CapturePluginApi* (*)();

}  // namespace orv::vision
