#pragma once
// A contact sheet: pictures shrunk to one size and laid out in rows, in order, on a light
// background, each under a thin frame.

#include <vector>

#include "engine/render/Image.h"

namespace orv {

// `columns` pictures a row, each `thumbWidth` pixels wide (height in the first picture's
// proportion). Empty when there are no pictures.
Image MakeContactSheet(const std::vector<Image>& pictures, int columns = 4, int thumbWidth = 320);

}  // namespace orv
