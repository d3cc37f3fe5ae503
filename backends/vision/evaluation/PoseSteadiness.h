#pragma once
// How steadily and how truly content sits on a moving print: from the print's corners as they
// are drawn (where the AR camera's pose puts them) and as the shown camera frame truly has them,
// frame after frame. A drawn frame-to-frame move beyond the print's own move is a jump the child
// sees the content make against the picture.

#include "engine/ar/TrackingResult.h"
#include "engine/math/Vec.h"

#include <array>
#include <cstdint>

namespace orv {
class Camera;
class Transform;
}

namespace orv::vision {

using CornerQuad = std::array<ImagePoint, 4>;  // TL, TR, BR, BL, frame pixels

struct SteadinessFigures {
    int frames = 0;              // camera frames shown with content drawn
    double meanError = 0.0;      // drawn against true corner, px, over every corner of every frame
    double worstError = 0.0;
    // The largest move of a drawn corner between two drawn frames in a row, beyond the true
    // corner's move over the same frames: |drawn move - true move|, px.
    double worstExcess = 0.0;
    std::int64_t worstExcessFrame = -1;
    int jumps = 0;               // frames whose excess is above the meter's bound

    // Adds another run's frames (its mean weighted by its frames).
    void Add(const SteadinessFigures& other);
};

// Where `camera`, the AR camera, draws the corners of a print `printMetres` wide and high that
// lies on `target` (as an ImageTarget's picture lies on its object), in pixels of the camera
// frame it shows behind, a frame `frameWidth` x `frameHeight` that fills the screen's height,
// centred (as the app shows it).
CornerQuad DrawnCorners(const Camera& camera, const Transform& target, Vec2 printMetres, int frameWidth,
                        int frameHeight);

class SteadinessMeter {
public:
    explicit SteadinessMeter(double jumpBound) : jumpBound_(jumpBound) {}

    // A camera frame shown with the content drawn at `drawn`, the print truly at `truth`; returns
    // its excess move (0 for the first of a run).
    double Drawn(std::int64_t frame, const CornerQuad& drawn, const CornerQuad& truth);
    // A camera frame shown without the content: the next drawn frame has no move to compare.
    void NotDrawn() { previous_ = false; }

    const SteadinessFigures& figures() const { return figures_; }

private:
    double jumpBound_;
    SteadinessFigures figures_;
    double errorSum_ = 0.0;
    bool previous_ = false;
    CornerQuad previousDrawn_{}, previousTruth_{};
};

}  // namespace orv::vision
