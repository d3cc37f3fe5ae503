/*
 * Draws synthetic BGR pictures with OpenCV, each built from one seeded std::mt19937 that is handed
 * by reference through the helpers. Gradient lays down the background, DrawShapes scatters figures
 * and words over it, and the public functions combine these or paint noise and stripes of their
 * own. Because the helpers share one generator, the order and number of draws are part of the
 * result: an added, removed or swapped draw changes whatever is drawn after it. Sizes must be at
 * least one pixel each way, since positions are drawn from 0 to width - 1 and height - 1.
 */
#include "backends/vision/camera/TestPattern.h"

#include <opencv2/imgproc.hpp>

#include <random>
#include <string>

namespace orv::vision {
namespace {

cv::Scalar RandomColour(std::mt19937& rng) {
    std::uniform_int_distribution<int> channel(0, 255);
    return cv::Scalar(channel(rng), channel(rng), channel(rng));
}

cv::Mat Gradient(std::mt19937& rng, cv::Size size) {
    const cv::Scalar a = RandomColour(rng), b = RandomColour(rng);
    std::uniform_real_distribution<double> angle(0.0, CV_PI);
    const double c = std::cos(angle(rng)), s = std::sin(angle(rng));
    // The largest value |c * x + s * y| can reach over the picture, so t below stays between -1
    // and 1 and the two colours blend at most once across it.
    const double span = std::abs(c) * size.width + std::abs(s) * size.height;
    cv::Mat image(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            double t = (c * x + s * y) / span;
            // c is negative for angles past a right angle, which makes t negative; taking the
            // floor away wraps it into 0..1, so -0.25 becomes 0.75 and the mix weights never go
            // below zero.
            t -= std::floor(t);
            const cv::Scalar mix = a * (1.0 - t) + b * t;
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(cv::saturate_cast<uchar>(mix[0]),
                                                  cv::saturate_cast<uchar>(mix[1]),
                                                  cv::saturate_cast<uchar>(mix[2]));
        }
    return image;
}

std::string RandomWord(std::mt19937& rng) {
    static const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Both ends are inclusive: 0..35 covers exactly the 26 letters and 10 digits of kLetters, so
    // the two must change together.
    std::uniform_int_distribution<int> length(3, 9), letter(0, 35);
    std::string word(static_cast<std::size_t>(length(rng)), ' ');
    for (char& c : word) c = kLetters[letter(rng)];
    return word;
}

void DrawShapes(cv::Mat& image, std::mt19937& rng, int count) {
    const int w = image.cols, h = image.rows;
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), kind(0, 5);
    // The max keeps the upper bound above the lower bound of 4 on narrow pictures; a 1024 wide one
    // gives radii of 4 to 73.
    std::uniform_int_distribution<int> radius(4, std::max(8, w / 14)), thick(-1, 4);
    for (int i = 0; i < count; ++i) {
        const cv::Point at(px(rng), py(rng));
        const cv::Scalar colour = RandomColour(rng);
        const int r = radius(rng);
        int t = thick(rng);
        // OpenCV fills a shape when its thickness is negative. Turning 0 into -1 makes two of the
        // six possible draws filled, so about a third of the circles, rectangles and ellipses are
        // solid.
        if (t == 0) t = -1;
        switch (kind(rng)) {
            case 0: cv::circle(image, at, r, colour, t, cv::LINE_AA); break;
            case 1: cv::rectangle(image, at, at + cv::Point(r * 2, r), colour, t, cv::LINE_AA); break;
            case 2: {
                std::vector<cv::Point> poly;
                std::uniform_int_distribution<int> jitter(-r, r);
                // Five points within r of the centre in any order, so the polygon may cross
                // itself; it is filled whatever t says.
                for (int k = 0; k < 5; ++k) poly.push_back(at + cv::Point(jitter(rng), jitter(rng)));
                cv::fillPoly(image, std::vector<std::vector<cv::Point>>{poly}, colour, cv::LINE_AA);
                break;
            }
            // A line cannot be filled, so the -1 that means solid for the other shapes becomes a
            // width of 1 here.
            case 3: cv::line(image, at, cv::Point(px(rng), py(rng)), colour, std::max(1, t), cv::LINE_AA); break;
            case 4:
                // The + 1 keeps the short axis above zero. The tilt follows from the radius
                // instead of a further draw, and stopping at 270 degrees leaves a quarter open.
                cv::ellipse(image, at, cv::Size(r, r / 2 + 1), r * 7.0, 0.0, 270.0, colour, t, cv::LINE_AA);
                break;
            default: {
                std::uniform_real_distribution<double> scale(0.4, 1.6);
                cv::putText(image, RandomWord(rng), at, cv::FONT_HERSHEY_SIMPLEX + static_cast<int>(rng() % 4),
                            scale(rng), colour, 1 + static_cast<int>(rng() % 3), cv::LINE_AA);
            }
        }
    }
}

}  // namespace

cv::Mat MakePosterStandIn(std::uint32_t seed, cv::Size size) {
    std::mt19937 rng(seed);
    cv::Mat image = Gradient(rng, size);
    // The number of shapes grows with the area, which keeps the density alike at any size: 1024 x
    // 724 gives 411.
    DrawShapes(image, rng, size.area() / 1800);
    // A title band and a frame, as a printed poster has.
    cv::rectangle(image, {0, 0}, {size.width - 1, size.height - 1}, RandomColour(rng), 6);
    // Drawn last so that no shape covers it. Position and letter size scale with the picture: at
    // 1024 x 724 the baseline starts at (102, 80) with a font scale of about 2.05.
    cv::putText(image, RandomWord(rng) + " " + RandomWord(rng), {size.width / 10, size.height / 9},
                cv::FONT_HERSHEY_DUPLEX, size.width / 500.0, RandomColour(rng), 3, cv::LINE_AA);
    return image;
}

cv::Mat MakeUnrelatedPicture(std::uint32_t seed, UnrelatedStyle style, cv::Size size) {
    std::mt19937 rng(seed * 2654435761u + 17u);
    switch (style) {
        case UnrelatedStyle::Shapes: return MakePosterStandIn(seed + 1000003u, size);
        case UnrelatedStyle::Texture: {
            cv::Mat sum(size, CV_32FC3, cv::Scalar::all(0));
            cv::RNG noise(rng());  // seeded here: OpenCV's shared generator would differ per call
            double amplitude = 1.0;
            // Seven layers, from a grid of about 16 x 11 cells at the default size up to one cell
            // per pixel. Each is 0.6 times as strong as the one before, so broad blotches dominate
            // and fine grain only roughens them.
            for (int octave = 1; octave <= 64; octave *= 2, amplitude *= 0.6) {
                cv::Mat coarse(std::max(2, size.height * octave / 64), std::max(2, size.width * octave / 64),
                               CV_32FC3);
                noise.fill(coarse, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(amplitude));
                cv::Mat up;
                cv::resize(coarse, up, size, 0, 0, cv::INTER_CUBIC);
                sum += up;
            }
            cv::Mat tint(size, CV_32FC3, RandomColour(rng));
            cv::Mat out;
            // The sum is kept in floats until here because noise goes below zero and above 255;
            // convertTo clamps it once, at the end.
            cv::Mat(tint + sum * 60.0).convertTo(out, CV_8UC3);
            return out;
        }
        case UnrelatedStyle::Stripes: {
            cv::Mat image(size, CV_8UC3, RandomColour(rng));
            std::uniform_int_distribution<int> period(12, 60);
            const int px = period(rng), py = period(rng);
            const cv::Scalar a = RandomColour(rng), b = RandomColour(rng);
            for (int x = 0; x < size.width; x += px) cv::rectangle(image, {x, 0}, {x + px / 2, size.height}, a, -1);
            // Dots sit in the middle of the stripes and stay inside them: with px = 40 a stripe
            // spans x to x + 20, and its dots are centred at x + 10 with radius 8.
            for (int y = 0; y < size.height; y += py)
                for (int x = 0; x < size.width; x += px) cv::circle(image, {x + px / 4, y}, px / 5, b, -1, cv::LINE_AA);
            return image;
        }
    }
    // Reached only with a value outside the enum; the caller then gets an empty picture.
    return {};
}

cv::Mat MakeBackdrop(std::uint32_t seed, cv::Size size) {
    std::mt19937 rng(seed ^ 0x9e3779b9u);
    cv::Mat image = Gradient(rng, size);
    // Halves the contrast and lifts the dark end, so 0..255 becomes 60..188 and the backdrop stays
    // muted.
    image = image * 0.5 + cv::Scalar::all(60);
    std::uniform_int_distribution<int> px(0, size.width - 1), py(0, size.height - 1);
    for (int i = 0; i < 6; ++i) {
        const cv::Point a(px(rng), py(rng)), b(px(rng), py(rng));
        cv::rectangle(image, a, b, RandomColour(rng) * 0.6, -1, cv::LINE_AA);
    }
    // Must follow the rectangles, as it is what softens their edges. The zero kernel size lets
    // OpenCV derive it from the sigma of 3.
    cv::GaussianBlur(image, image, {0, 0}, 3.0);
    return image;
}

}  // namespace orv::vision
