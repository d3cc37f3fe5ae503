#pragma once
// Reads a coloring page's colour map from the content: the layout "<page>_Colours.json" beside
// the page picture "<page>.png", and the map picture it names.
//   {"map": "Textures/Coloring/Page5_Colours.png", "pageOrigin": [47.4, 603.4],
//    "pagePerTexel": 1.83, "outline": [74, 52, 40], "paperBorder": 20}

#include <optional>
#include <string>
#include <string_view>

#include "backends/vision/colour/PageColourLift.h"

namespace orv {
class Resources;
}

namespace orv::vision {

// The content path of the colour map layout that belongs to a page picture.
std::string ColourMapLayoutOf(std::string_view pagePicture);

// Nullopt when the layout does not exist (a picture without a colour map); logged when it or
// its map picture is unreadable or malformed.
std::optional<ColourMap> LoadColourMap(Resources& resources, std::string_view layoutPath);

}  // namespace orv::vision
