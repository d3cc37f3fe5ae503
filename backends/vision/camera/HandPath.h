#pragma once
// How a hand-held phone moves over a print: a list of keyed poses with smooth interpolation.
// A seeded random path exercises everything a child does; scripted paths set up exact cases.

#include <cstdint>
#include <vector>

namespace orv::vision {

// Everything about one moment of the shot. Angles in degrees, distances in metres.
struct HandPose {
    double distance = 1.0;      // camera to the print's centre
    double tilt = 0.0;          // angle between the view and the print's normal, 0..70
    double tiltAxis = 0.0;      // direction in the print's plane the tilt turns about
    double roll = 0.0;          // turn of the phone about its view axis
    double offsetX = 0.0;       // where the print's centre appears, as a fraction of the frame
    double offsetY = 0.0;       //   width/height from the frame's centre (0.5 puts it on the edge)
    double exposure = 1.0;      // auto-exposure gain; dips and overshoots as the light changes
    double light = 1.0;         // scene brightness (0.3 is a dim room)
    double glare = 0.0;         // strength of a specular spot on the print, 0..1
    double glareX = 0.2, glareY = -0.1;  // the spot's place on the print (fractions of its size)
    double handCover = 0.0;     // how far a hand reaches over the print: 0 none, 1 all of it
    double handSide = 0.0;      // direction the hand comes from, on the print
    double tremor = 0.0;        // amplitude of hand shake, degrees of view direction
    double curl = 0.0;          // paper curl: how far the print's left and right edges lift
                                //   towards the camera, as a share of its width (0.05 is strong)
    double shutter = 0.0;       // exposure time as a share of the frame interval (motion blur
                                //   follows it); 0: the camera picks it from the light
    double blurTurn = 0.0;      // degrees the motion turns while the shutter is open: the blur
                                //   streak is an arc rather than a straight line
    double readout = 0.0;       // rolling shutter: the time from reading the top row to reading
                                //   the bottom one, as a share of the frame interval
};

struct HandKey {
    int frame = 0;
    HandPose pose;
};

class HandPath {
public:
    HandPath() = default;
    explicit HandPath(std::vector<HandKey> keys);  // keys sorted by frame

    // Smooth (cubic) interpolation between keys; held before the first and after the last.
    HandPose At(int frame) const;

    // A seeded hand-held path over `frames` frames: steady drifts of distance, tilt and roll,
    // hand tremor, light changes with auto-exposure lag, glare, a hand over the print now and
    // then, and stretches where the print slides partly out of the view. The distances suit a
    // wall poster (0.55 to 1.7 m); `distanceScale` scales them for a smaller print held closer
    // (the same seed gives the same path otherwise).
    static HandPath Random(std::uint32_t seed, int frames, double distanceScale = 1.0);

private:
    std::vector<HandKey> keys_;
};

}  // namespace orv::vision
