#pragma once
// Coloring pages coloured in all over, the way children colour them, to film the tracker on:
// every closed area inside the page's frame gets a colour (sky, ground and background too),
// in one of several styles. The colour is laid over the paper as crayon or marker is, so the
// printed lines stay dark where colour covers them. Two separate generators: one the tracker
// is tuned on, and one with other styles, colours and seeds that it is only measured on.

#include <cstdint>
#include <span>
#include <string_view>

#include <opencv2/core.hpp>

namespace orv::vision {

enum class ColouringStyle {
    Marker,      // flat, even fills a little over the lines
    Crayon,      // strokes in one direction per area, paper showing through
    DarkCrayon,  // crayon in dark colours: navy, brown, deep green, black
    Scrawl,      // dark crayon in tight loops over the whole page, heedless of its areas
    Scribble,    // quick zigzags that run over the lines into the next areas
    Hatching,    // pencil lines close together, crossing now and then
    Patchy,      // some areas left white, the rest crayon, the background scribbled
};

std::string_view ColouringStyleName(ColouringStyle style);

// The styles of the generator the tracker is tuned on, and of the one it is only measured on.
std::span<const ColouringStyle> TuningColouringStyles();
std::span<const ColouringStyle> HeldOutColouringStyles();

// `page` (BGR line art) coloured all over in `style`; the same seed gives the same page.
cv::Mat ColourWholePage(const cv::Mat& page, ColouringStyle style, std::uint32_t seed);

}  // namespace orv::vision
