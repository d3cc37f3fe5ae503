#pragma once
// How many drawing-buffer pixels a browser canvas gives each CSS pixel: the device pixel ratio
// while frames keep up, less while they do not. Each window of frames whose mean interval is
// longer than the goal lowers the ratio by a step, never below 1 (nor above the device's); a
// run of windows with room to spare raises it a step again, so the size does not swing to and
// fro. Windows do not overlap, so each decision sees only frames drawn at the size the one
// before chose.

namespace orv {

struct RenderScaleSettings {
    double goalMs = 1000.0 / 30;  // the slowest mean frame interval kept: 30 frames a second
    double roomMs = 1000.0 / 45;  // a mean at or below this has room for a larger buffer
    int window = 30;              // frames per decision
    int roomyWindows = 8;         // windows in a row with room before the ratio rises
    double step = 0.25;           // pixels per CSS pixel a decision changes
};

class RenderScale {
public:
    explicit RenderScale(RenderScaleSettings settings = {}) : settings_(settings) {}

    // After each frame: the interval since the previous one, in milliseconds, on a device of
    // `deviceRatio` pixels per CSS pixel.
    void AddFrame(double intervalMs, double deviceRatio);
    // The ratio to draw at on a device of `deviceRatio`.
    double Ratio(double deviceRatio) const;

private:
    RenderScaleSettings settings_;
    double cap_ = -1;  // < 0: none yet, the device's ratio
    double sumMs_ = 0;
    int frames_ = 0;
    int roomy_ = 0;  // windows in a row with room
};

}  // namespace orv
