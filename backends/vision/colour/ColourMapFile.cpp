/*
 * Finds and reads the colour map that belongs to a page picture. ColourMapLayoutOf derives the
 * layout's path from the picture's; LoadColourMap parses that JSON, checks it, then loads the
 * picture it names and returns both as one ColourMap that owns its pixels.
 */
#include "backends/vision/colour/ColourMapFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "backends/image/ImageFile.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv::vision {

std::string ColourMapLayoutOf(std::string_view pagePicture) {
    std::string path(pagePicture);
    const std::size_t dot = path.rfind('.');
    // Cuts the extension only if no slash follows the dot, so a dot in a folder name is left
    // alone: "a/Page5.png" gives "a/Page5_Colours.json", and "v1.2/Page5" gives
    // "v1.2/Page5_Colours.json".
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos) path.resize(dot);
    return path + "_Colours.json";
}

std::optional<ColourMap> LoadColourMap(Resources& resources, std::string_view layoutPath) {
    const std::optional<std::filesystem::path> file = resources.Resolve(layoutPath);
    // Having no colour map is a normal case, so this returns without logging.
    if (!file || !std::filesystem::exists(*file)) return std::nullopt;
    const std::optional<std::string> text = resources.ReadText(layoutPath);
    if (!text) return std::nullopt;
    ColourMap map;
    std::string mapPath;
    // at() throws on a missing key or element and get() on a wrong type, so one handler covers bad
    // syntax and incomplete layouts alike.
    try {
        const nlohmann::json layout = nlohmann::json::parse(*text);
        mapPath = layout.at("map").get<std::string>();
        map.pageOrigin = {layout.at("pageOrigin").at(0).get<double>(), layout.at("pageOrigin").at(1).get<double>()};
        map.pagePerTexel = layout.at("pagePerTexel").get<double>();
        // The order is red, green, blue, as PageColourLift blends it into its RGB output.
        for (int c = 0; c < 3; ++c) map.outline[c] = layout.at("outline").at(c).get<std::uint8_t>();
        map.paperBorder = layout.at("paperBorder").get<double>();
    } catch (const nlohmann::json::exception& e) {
        Log::Error("colour map '", layoutPath, "': ", e.what());
        return std::nullopt;
    }
    // Written as "not greater than" so that NaN is refused too. A pagePerTexel of 0 would collapse
    // the whole figure onto one point of the page.
    if (!(map.pagePerTexel > 0) || !(map.paperBorder > 0)) {
        Log::Error("colour map '", layoutPath, "': pagePerTexel and paperBorder must be positive");
        return std::nullopt;
    }
    // The map picture is resolved like the layout path itself, not relative to the layout's
    // folder.
    const std::optional<std::filesystem::path> picture = resources.Resolve(mapPath);
    const std::optional<Image> texels = picture ? LoadImageFile(picture->string()) : std::nullopt;
    if (!texels) {
        Log::Error("colour map '", layoutPath, "': its map picture '", mapPath, "' did not load");
        return std::nullopt;
    }
    // The inner Mat only borrows the pixels of texels, which is destroyed on return, so the clone
    // is essential. The const_cast is there because Mat takes a non-const pointer; the pixels are
    // only read.
    map.texels = cv::Mat(texels->height, texels->width, CV_8UC4, const_cast<std::uint8_t*>(texels->pixels.data())).clone();
    return map;
}

}  // namespace orv::vision
