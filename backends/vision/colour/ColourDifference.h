#pragma once
// Colour difference as people see it: sRGB (D65) to CIELAB, and the CIEDE2000 difference
// (kL = kC = kH = 1). A difference near 1 is just noticeable; under 10 reads as the same colour
// name at a glance.

#include <cstdint>

namespace orv::vision {

struct Lab {
    double L = 0, a = 0, b = 0;
};

Lab LabOfSrgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);

double DeltaE2000(const Lab& first, const Lab& second);

}  // namespace orv::vision
