/*
 * Builds a one-colour picture by converting the colour to four bytes once and repeating them over
 * every pixel.
 */
#include "engine/render/Image.h"

#include "engine/math/Maths.h"

namespace orv {

Image Image::Filled(int width, int height, Color color) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
    const auto byte = [](float c) { return static_cast<std::uint8_t>(Clamp01(c) * 255.0f + 0.5f); };
    const std::uint8_t rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgba[i % 4];
    return image;
}

}  // namespace orv
