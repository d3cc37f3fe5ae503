#pragma once
// Lifts what a child coloured on a printed page from a camera frame and makes it the texture of
// the figure the page shows. The page's colour map says, for every texel of the figure's
// picture, which texel's page position the colour is read from (the texel's own where the page
// shows paper there, the nearest clear paper of the same figure where the page shows a line or
// a mark), how much of the texel is the picture's own outline and its alpha.
//
// Each lift rectifies the figure's part of the page (a cell per 2 x 2 texels) through the page's
// homography, evens out the light by the page's white border (a smooth fit of the paper's
// brightness over the page, per channel, so gradients and colour casts cancel) and its black
// line art (the darkest few percent of the figure's texels read as black), and writes the
// texture. How that brightness rises across the page at the figure says where the light comes
// from (PaperLightDirection), eased over the lifts since the page came into view. Linear light throughout: the frame's sRGB values are decoded before dividing.
// Border samples the camera clipped (a channel at the top of its range) say only that the paper
// is at least that bright, and in the clipped channels alone, which would tint every colour:
// they are left out, and with too few others left the light is not judged at all.
//
// The map is kept deflated and unpacked by the first lift after construction or Release, so a
// database of many pages holds only the maps of the pages in view unpacked.

#include <array>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "backends/vision/colour/PaperLightDirection.h"
#include "backends/vision/mat/DeflatedMat.h"

#include "engine/ar/CameraFrame.h"
#include "engine/ar/TrackingResult.h"
#include "engine/render/Image.h"

namespace orv::vision {

struct ColourMap {
    cv::Mat texels;            // CV_8UC4, the figure picture's size: offset x + 128, offset y + 128, outline, alpha
    cv::Point2d pageOrigin;    // page pixel of texel (0, 0)'s centre
    double pagePerTexel = 1;   // page pixels one texel spans
    std::array<std::uint8_t, 3> outline{0, 0, 0};  // RGB the outline is drawn in
    double paperBorder = 0;    // page pixels in from the edge, a line of blank paper all around
};

// Why a lift gave no texture.
enum class LiftRefusal {
    None,           // it gave one
    Unusable,       // the corners do not make a quad, the frame is malformed or the map does not unpack
    BorderHidden,   // too little of the white border is in view
    BorderClipped,  // enough of it is in view, but too much of that is clipped
};

class PageColourLift {
public:
    // `pageSize`: the page picture's size in pixels, the space the tracker's corners refer to.
    PageColourLift(ColourMap map, cv::Size pageSize);

    // The figure's texture as `frame` shows the page whose corners (TL, TR, BR, BL) are given;
    // null when too little of the page's white border is in view to judge the light, when the
    // corners do not make a quad (folded, or a few pixels across), or when the map does not
    // unpack, or when the border in view is mostly clipped (Refusal says which).
    std::shared_ptr<const Image> Lift(const CameraFrame& frame, const std::array<ImagePoint, 4>& corners);
    // Why the latest lift gave nothing (None when it gave a texture).
    LiftRefusal Refusal() const { return refusal_; }

    // Drops the unpacked map and the scratch buffers (a map that could not be packed stays), and
    // forgets the light's direction: the page is out of view.
    void Release();
    bool IsUnpacked() const { return !cellInside_.empty(); }
    // The light the latest lift found on the paper at the figure's middle (linear RGB).
    const Color& paperLight() const { return paperLight_; }
    // Toward the light the page is in, eased over the lifts, in the target's frame (x right, y
    // down the page, z into the print): (0, 0, -1) is overhead.
    const cv::Vec3d& lightDirection() const { return lightDirection_.direction(); }

private:
    struct WhiteFit;
    bool Unpack();
    LiftRefusal FitWhite(const cv::Mat& bgr, const cv::Matx33d& pageToFrame, WhiteFit& fit) const;

    ColourMap map_;                    // without its texels: those are packed_ (texels_ if packing failed)
    DeflatedMat packed_;
    cv::Size pageSize_;
    LiftRefusal refusal_ = LiftRefusal::None;
    std::vector<cv::Point2d> border_;  // white paper points around the page, in page pixels
    cv::Size cells_;                   // the grid the frame is read on, a cell per few texels
    // While unpacked:
    cv::Mat texels_;                   // the map's texels
    std::vector<int> colourTexels_;    // texels with alpha, in row order
    std::vector<int> sources_;         // for each of them, the cell whose colour it takes
    std::vector<std::uint8_t> cellInside_;  // cells that hold a texel of the figure
    cv::Mat rectified_;                // scratch, reused between lifts
    std::vector<cv::Vec3f> ratio_;
    Color paperLight_{1, 1, 1, 1};
    PaperLightDirection lightDirection_;
};

}  // namespace orv::vision
