#pragma once
// Coloured coloring pages and their photographs, with the truth kept, to measure how well the
// app lifts a child's colours: fill a page's closed areas with known crayon colours, photograph
// the page under a chosen light through a perspective, and compare what was lifted with what
// was coloured (CIEDE2000 over the coloured areas).

#include <array>
#include <cstdint>
#include <span>

#include <opencv2/core.hpp>

#include "backends/vision/colour/PageColourLift.h"
#include "engine/ar/CameraFrame.h"
#include "engine/ar/TrackingResult.h"
#include "engine/render/Image.h"

namespace orv::vision {

// A box of crayons, BGR: primaries, a skin tone, a brown, a navy and a grey among them.
std::span<const cv::Vec3b> CrayonBox();

// Colours every closed white area inside `box` of a line-art page (BGR) with the crayons in
// turn, as a child would; areas open to the page around the box stay white.
cv::Mat ColourInFigure(const cv::Mat& page, const cv::Rect& box, std::span<const cv::Vec3b> crayons = CrayonBox());

// The light a photograph is taken in. Light adds up in linear values: the paper's colour times
// exposure, cast and the gradient's falloff, plus flare, then sensor noise on the encoded value.
struct PhotoLight {
    double exposure = 1.0;
    cv::Vec3d cast{1, 1, 1};  // per channel B, G, R: a warm lamp has more red than blue
    double falloff = 0.0;     // the far side of the page gets this share less light
    double falloffAngle = 0;  // degrees, the direction the light falls off towards, on the page
    double flare = 0.0;       // added to every channel, linear
    double noise = 0.0;       // standard deviation of the sensor noise, in 0..255 levels
};

struct NamedLight {
    const char* name;
    PhotoLight light;
};

// Lights a page is photographed in at home: daylight, a warm lamp, a strong side light, a cool
// light with flare, a dark noisy room.
std::span<const NamedLight> HomeLights();

// Lights bright enough that the camera clips the page's white border, all of it or the nearer
// part: a bright lamp, a strong side light, a cool window light.
std::span<const NamedLight> ClippingLights();

// A page held a little turned and tilted, filling most of a 640 x 480 frame's height.
inline constexpr std::array<ImagePoint, 4> kHeldPage{{{196, 36}, {462, 58}, {498, 446}, {150, 430}}};

struct PagePhoto {
    CameraFrame frame;
    std::array<ImagePoint, 4> corners{};  // the page's TL, TR, BR, BL in the frame
};

// The page photographed on a grey desk: its corners at `corners` in a frame of `size`.
PagePhoto PhotographPage(const cv::Mat& page, const PhotoLight& light, const std::array<ImagePoint, 4>& corners,
                         cv::Size size = {640, 480}, std::uint32_t seed = 1);

// The median CIEDE2000 between the lifted texture and the colours of `colouredPage` where the
// map reads them, over the texels that show a coloured area (fully opaque, no outline, not
// left white); -1 when there is none.
double MedianLiftError(const Image& lifted, const ColourMap& map, const cv::Mat& colouredPage);

}  // namespace orv::vision
