#pragma once
// How many drawing-buffer pixels a browser canvas gives each CSS pixel: the device pixel ratio
// while frames keep up, less while they do not. Each window of frames whose mean interval is
// longer than the goal lowers the ratio, never below 1 (nor above the device's): by as many steps
// as a frame whose cost grows with its pixels needs to meet the goal, at least one, so a phone
// of ratio 3 that draws at half the goal's rate is at 2 after one window. A run of windows with
// room to spare raises it a step again; a raised ratio that is too slow at once doubles the run
// the next rise waits for, so the size does not swing to and fro. Windows do not overlap, so
// each decision sees only frames drawn at the size the one before chose.

namespace orv {

struct RenderScaleSettings {
    double goalMs = 1000.0 / 36;  // the slowest mean frame interval kept: 30 frames a second and a margin
    double roomMs = 1000.0 / 50;  // a mean at or below this has room for a larger buffer
    int window = 30;              // frames per decision
    int roomyWindows = 8;         // windows in a row with room before the ratio rises ...
    int mostRoomyWindows = 64;    // ... doubled after each rise that was too slow, up to this
    double step = 0.25;           // the ratio moves by whole steps of this
};

class RenderScale {
public:
    explicit RenderScale(RenderScaleSettings settings = {}) : settings_(settings), patience_(settings.roomyWindows) {}

    // After each frame: the interval since the previous one, in milliseconds, on a device of
    // `deviceRatio` pixels per CSS pixel.
    void AddFrame(double intervalMs, double deviceRatio);
    // The ratio to draw at on a device of `deviceRatio`.
    double Ratio(double deviceRatio) const;

private:
    // The ratio after a window of mean interval `meanMs` slower than the goal, drawn at `now`.
    double Lowered(double now, double meanMs) const;

    RenderScaleSettings settings_;
    double cap_ = -1;  // < 0: none yet, the device's ratio
    double sumMs_ = 0;
    int frames_ = 0;
    int roomy_ = 0;     // windows in a row with room
    int patience_ = 0;  // windows with room a rise waits for
    bool raised_ = false;  // the last window raised the ratio
};

}  // namespace orv
