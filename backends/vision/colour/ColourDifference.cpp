/*
 * Turns 8-bit sRGB colours into Lab and measures how far apart two Lab colours look. LabOfSrgb
 * undoes the sRGB transfer curve, goes through XYZ relative to the white point and applies the Lab
 * curve; DeltaE2000 takes two such results. The functions keep no state, and swapping the two
 * colours gives the same difference.
 */
#include "backends/vision/colour/ColourDifference.h"

#include <cmath>
#include <numbers>

namespace orv::vision {
namespace {

double Linear(std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    // The straight piece and the cube root meet at kEdge, where both give 6/29 (about 0.207), so
    // there is no step between dark and lighter colours. At t = 0 the result is 16/116, which
    // makes L exactly 0 for black.
    constexpr double kEdge = 216.0 / 24389.0, kSlope = 24389.0 / 27.0;
    return t > kEdge ? std::cbrt(t) : (kSlope * t + 16) / 116;
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Hue angle in degrees, 0..360; 0 for a colour without chroma.
double Hue(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

Lab LabOfSrgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const double R = Linear(r), G = Linear(g), B = Linear(b);
    // Relative to the D65 white point (0.95047, 1, 1.08883).
    const double x = (0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047;
    const double y = 0.2126729 * R + 0.7151522 * G + 0.0721750 * B;
    const double z = (0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    // For greys x, y and z are practically equal, so a and b come out near 0; white gives L of
    // about 100.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for weakly coloured pairs: g is 0.5 when both are grey and falls towards 0 as
    // the mean chroma rises well past 25. Chroma and hue below must use the stretched a1 and a2.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const double hp1 = Hue(first.b, a1), hp2 = Hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // A grey has no hue, so the hue difference stays 0 when either chroma is 0.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double lMean = (first.L + second.L) / 2;
    const double cpMean = (cp1 + cp2) / 2;
    double hMean = hp1 + hp2;
    // With a grey in the pair the sum is kept unhalved: the grey's hue counts as 0, so the sum is
    // simply the other colour's hue.
    if (cp1 * cp2 != 0) {
        // Hues more than 180 apart are averaged across 0: 350 and 20 sum to 370 and give 5, where
        // a plain mean would give 185 on the opposite side.
        if (std::abs(hp1 - hp2) <= 180) hMean /= 2;
        else hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    // Couples the chroma and hue differences for strong colours with a mean hue near 275, the
    // blues; elsewhere dTheta, and with it this term, fades to almost 0.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace orv::vision
