#pragma once
// The camera of the held-out evaluation set: a print on a wall of real photographs, filmed by a
// phone whose motion is a smooth function of time, so each frame integrates the scene over its
// exposure (curved and rotational blur come out of the motion itself) and each row is exposed
// a little later than the one above it (rolling shutter). Then defocus, auto-exposure and
// white-balance drift, vignetting and sensor noise. Hands, fingers, sleeves and objects cut
// from photographs pass over the print. It shares no code with SyntheticCamera, so the two
// sets cannot share a blind spot by construction.

#include "engine/ar/CameraFrame.h"
#include "engine/ar/TrackingResult.h"

#include <array>
#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

// Where the print is, as smooth functions of the time t (seconds). Angles in degrees.
struct HeldOutMotion {
    double distance = 1.0;       // metres to the print's centre
    double tilt = 0.0, tiltAxis = 0.0;
    double roll = 0.0;
    double offsetX = 0.0, offsetY = 0.0;  // the print's centre, as fractions of the frame from its centre
    double wanderX = 0.0, wanderY = 0.0, wanderHz = 0.2;  // slow drift of the offset
    double arcRadius = 0.0, arcHz = 0.0;  // the offset runs round a circle (frame-height fractions)
    double rollSwing = 0.0, rollHz = 0.0;  // the phone turns to and fro about its view axis
    double distanceSwing = 0.0, distanceHz = 0.15;  // share of the distance
    double shake = 0.0;          // hand tremor, degrees
    double shakeHz = 6.0;
    double phase = 0.0;          // radians, decorrelates clips
};

// What the sensor and lens do, as functions of time.
struct HeldOutOptics {
    double shutter = 0.25;       // exposure as a share of the frame interval
    double readout = 0.0;        // first to last row, as a share of the frame interval
    double defocus = 0.0;        // blur disc radius, pixels
    double defocusSwing = 0.0, defocusHz = 0.5;  // focus hunting
    double light = 1.0;          // scene light
    std::vector<std::pair<double, double>> lightSteps;  // (time, light) the room changes to
    double exposureLag = 0.4;    // seconds the auto exposure takes to follow the light
    cv::Vec3d whiteBalance{1, 1, 1};     // B, G, R gains
    cv::Vec3d whiteSwing{0, 0, 0};       // their drift
    double whiteHz = 0.1;
    double vignette = 0.15;      // light lost at the corners
    double readNoise = 1.0;      // grey levels
    double shotNoise = 0.15;     // variance per grey level of signal, times the gain
    double rowNoise = 0.0;       // banding, grey levels
};

// Something between the camera and the print. On the print: points in metres from the print's
// centre, moving with it; off the print: points in frame fractions from the frame's centre.
struct HeldOutOccluder {
    bool onPrint = true;
    std::vector<std::vector<cv::Point2d>> parts;  // convex outlines at t = 0
    cv::Point2d velocity{0, 0};                   // units per second
    cv::Point2d swing{0, 0};                      // to-and-fro amplitude
    double swingHz = 0.0;
    cv::Point2d enterFrom{0, 0};                  // it slides in from this far off its place,
    double enterSeconds = 0.0;                    //   arriving at this time (0.5 s on the way)
    cv::Vec3d colour{120, 150, 200};              // BGR, shaded across the shape
    int photo = -1;                               // textured with this photograph when >= 0
};

struct HeldOutScene {
    cv::Mat print;                 // BGR; empty: a scene without a print
    double printWidthMetres = 0.6;
    std::vector<cv::Mat> photos;   // BGR photographs; photos[wall] covers the wall around the print
    int wall = 0;
    double wallWidthMetres = 3.0;
    cv::Size frameSize{640, 480};
    double fps = 30.0;
    int frameCount = 60;
    std::uint32_t seed = 1;
    HeldOutMotion motion;
    HeldOutOptics optics;
    std::vector<HeldOutOccluder> occluders;
    HeldOutMotion leadMotion;      // a plain view first, blended into `motion` over `blendFrames`
    int leadInFrames = 0;          //   ending here
    int blendFrames = 10;
};

struct HeldOutTruth {
    std::array<ImagePoint, 4> corners{};  // TL, TR, BR, BL when each is exposed
    double visible = 0.0;      // share of the print in the frame and not covered
    double covered = 0.0;      // share of the print under an occluder
    double blurPixels = 0.0;   // how far the print's corners travel in one exposure
    double spanPixels = 0.0;   // the print's longer side in the frame
    double defocus = 0.0, exposure = 1.0;
};

class HeldOutCamera {
public:
    explicit HeldOutCamera(HeldOutScene scene);
    bool Read(CameraFrame& frame);
    const HeldOutTruth& Truth() const { return truth_; }
    int Index() const { return next_ - 1; }

private:
    HeldOutMotion MotionAt(double t) const;
    cv::Matx33d PrintToFrame(const HeldOutMotion& m, double t) const;    // print pixels -> frame
    cv::Matx33d MetresToFrame(const HeldOutMotion& m, double t) const;   // print-plane metres -> frame
    double Exposure(double t) const;
    std::array<cv::Point2f, 4> Corners(double t) const;
    // The sharp scene at time t; with `print` and `hidden`, the masks of the print and of what covers it.
    void RenderSharp(double t, cv::Mat& image, cv::Mat* print, cv::Mat* hidden) const;

    HeldOutScene scene_;
    std::vector<cv::Mat> printLevels_, wallLevels_;
    std::vector<cv::Mat> textures_;  // per occluder, frame-sized
    cv::Matx33d intrinsics_;
    int next_ = 0;
    HeldOutTruth truth_;
};

}  // namespace orv::vision
