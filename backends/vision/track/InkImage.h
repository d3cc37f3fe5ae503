#pragma once
// The ink of a picture: its thin dark strokes (printed lines, text, a page's frame) as dark on
// white, with every area wider than the strokes read as paper whatever its colour or
// brightness. A coloring page looks the same whether it is blank or coloured in: crayon, marker
// or paint over its areas vanishes, the lines stay.
//
// Per pixel, the brightest channel (so a saturated crayon is as light as paper, and a black
// line stays dark under any colour) is compared with its morphological closing (the local
// paper or fill level the strokes lie on): the share by which the pixel is darker than that
// level, ramped so that faint crayon grain drops out, is the ink. Dividing by the local level
// makes a line on a dark fill, in a dim corner or under a colour cast as black as one on white
// paper in daylight.

#include <opencv2/core.hpp>

namespace orv::vision {

struct InkSettings {
    int frameStroke = 9;        // closing size on a 640 x 480 frame: wider than a page's lines seen there
    int seenPageWidth = 320;    // frame pixels a page spans when held for the camera
    double faintShare = 0.15;   // darker than the local level by less than this: paper
    double solidShare = 0.60;   //   by more than this: full ink
    int frameFeatures = 500;    // features looked for on a frame's ink: lines give fewer than a picture
    double fillWindow = 1.7;    // InkLevel::Fill: the median is taken over this many closing sizes
    int fillFeatures = 250;     // features looked for on a frame's fill ink: its strokes are fewer still
};

// What a pixel's darkness is measured against.
enum class InkLevel {
    Closing,  // the local level over the strokes: every stroke narrower than the closing is ink
    Fill,     // that, but no brighter than the neighbourhood's median: strokes so dense that paper
              // shows between them only in specks (a dark scribble) read as a fill, not as ink
};

// The ink image (8-bit, one channel: 255 paper, 0 ink) of an 8-bit gray or BGR picture,
// closed over `stroke` pixels (odd, at least 3).
cv::Mat InkImage(const cv::Mat& picture, int stroke, const InkSettings& settings = {},
                 InkLevel levelKind = InkLevel::Closing);

// The closing size for a reference picture `width` pixels wide, so that its strokes are judged
// as the frame's are when the print is held at the usual distance.
int ReferenceStroke(int width, const InkSettings& settings = {});

// Whether a picture (8-bit gray or BGR) is line art: mostly blank paper, as a coloring page is
// and a poster is not. Such a target is recognised by its ink, which colouring does not change.
bool IsLineArt(const cv::Mat& picture);

}  // namespace orv::vision
