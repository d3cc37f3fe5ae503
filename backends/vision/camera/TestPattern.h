#pragma once
// Procedural pictures: a detailed stand-in for the printed poster (so tests and benchmarks do
// not depend on the real artwork), and unrelated pictures that must never be recognised.

#include <cstdint>

#include <opencv2/core.hpp>

namespace orv::vision {

// A busy, poster-like BGR picture: gradients, seeded shapes, outlines and text. The same
// seed always gives the same pixels.
cv::Mat MakePosterStandIn(std::uint32_t seed, cv::Size size = {1024, 724});

enum class UnrelatedStyle {
    Shapes,   // the stand-in's style with another seed: the hardest case
    Texture,  // natural-looking noise over several octaves (foliage, carpet, gravel)
    Stripes,  // repetitive patterns (tiles, fabric, a book shelf)
};

// A BGR picture that is not the stand-in of any other seed.
cv::Mat MakeUnrelatedPicture(std::uint32_t seed, UnrelatedStyle style, cv::Size size = {1024, 724});

// A plain-looking room behind the print: smooth light with a few soft-edged furnishings.
cv::Mat MakeBackdrop(std::uint32_t seed, cv::Size size);

}  // namespace orv::vision
