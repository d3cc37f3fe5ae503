// How well and how fast a coloring page's colours are lifted: each page's figure is coloured
// with known crayon colours, photographed through a perspective under each of the home lights
// (ColouredPage.h), and lifted into its figure's texture as the tracking thread does it.
//
//   orvanta-bench-colours [--content DIR] [--pages N] [--repeats N] [--write DIR]
//
// Prints per light the median over pages of the median CIEDE2000 on the coloured texels, the
// median over every page and light, and the cost of one lift (median, 90th percentile and worst
// over pages x lights x repeats), first for the home lights and then, apart, for lights that clip
// the page's white border (a lift the light cannot be judged for gives nothing: the figure keeps
// its last colours; those are counted). --write keeps each photo and lifted texture as PNGs.

#include "backends/vision/colour/ColourMapFile.h"
#include "backends/vision/evaluation/ColouredPage.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::vision {
namespace {

struct Options {
    std::filesystem::path content = "build/content";
    int pages = 21;
    int repeats = 20;
    std::filesystem::path write;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
}

void WriteRgb(const std::filesystem::path& file, const cv::Mat& bgr) {
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    stbi_write_png(file.c_str(), rgb.cols, rgb.rows, 3, rgb.data, static_cast<int>(rgb.step));
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    if (argc % 2 == 0) return std::nullopt;  // a flag without its value
    for (int i = 1; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--content") options.content = value;
        else if (flag == "--pages") options.pages = std::clamp(std::atoi(value), 1, 21);
        else if (flag == "--repeats") options.repeats = std::max(1, std::atoi(value));
        else if (flag == "--write") options.write = value;
        else return std::nullopt;
    }
    return options;
}

int Main(const Options& options) {
    Log::SetEcho(false);
    cv::setNumThreads(1);  // as on a phone's tracking thread
    Resources resources(options.content);
    std::vector<NamedLight> lights(HomeLights().begin(), HomeLights().end());
    const std::size_t firstClipping = lights.size();
    lights.insert(lights.end(), ClippingLights().begin(), ClippingLights().end());
    std::vector<std::vector<double>> errors(lights.size());
    std::vector<int> refused(lights.size(), 0);
    std::vector<double> costs;
    if (!options.write.empty()) std::filesystem::create_directories(options.write);
    for (int n = 1; n <= options.pages; ++n) {
        const std::string pagePath = "Textures/Coloring/Page" + std::to_string(n) + ".png";
        const cv::Mat page = LoadPicture((options.content / pagePath).string());
        std::ifstream layoutFile(options.content / ("Textures/Coloring/Page" + std::to_string(n) + ".json"));
        const std::optional<ColourMap> map = LoadColourMap(resources, ColourMapLayoutOf(pagePath));
        if (page.empty() || !layoutFile || !map) {
            std::fprintf(stderr, "page %d: its picture, layout or colour map is missing under %s\n", n,
                         options.content.c_str());
            return 1;
        }
        const auto f = nlohmann::json::parse(layoutFile)["figure"];
        const cv::Mat coloured =
            ColourInFigure(page, cv::Rect(f[0].get<int>(), f[1].get<int>(), f[2].get<int>(), f[3].get<int>()));
        PageColourLift lift(*map, page.size());
        for (std::size_t l = 0; l < lights.size(); ++l) {
            const PagePhoto photo = PhotographPage(coloured, lights[l].light, kHeldPage, {640, 480}, n);
            std::shared_ptr<const Image> texture;
            for (int r = 0; r < options.repeats; ++r) {
                const auto start = std::chrono::steady_clock::now();
                texture = lift.Lift(photo.frame, photo.corners);
                costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            if (!texture) {
                ++refused[l];
                continue;
            }
            errors[l].push_back(MedianLiftError(*texture, *map, coloured));
            if (!options.write.empty() && texture) {
                const std::string stem = "page" + std::to_string(n) + "_light" + std::to_string(l);
                WriteRgb(options.write / (stem + "_photo.png"), BgrOf(MatView(photo.frame)));
                stbi_write_png((options.write / (stem + "_figure.png")).c_str(), texture->width, texture->height, 4,
                               texture->pixels.data(), texture->width * 4);
            }
        }
    }
    for (const bool clipping : {false, true}) {
        std::printf("%s%-26s %s\n", clipping ? "\n" : "", clipping ? "border clipped" : "border not clipped",
                    "median dE2000 (median over pages, p90, worst page), pages not lifted");
        std::vector<double> all;
        const std::size_t from = clipping ? firstClipping : 0, to = clipping ? lights.size() : firstClipping;
        for (std::size_t l = from; l < to; ++l) {
            all.insert(all.end(), errors[l].begin(), errors[l].end());
            std::printf("  %-24s %6.2f  %6.2f  %6.2f  %d\n", lights[l].name, Median(errors[l]), Quantile(errors[l], 0.9),
                        errors[l].empty() ? -1.0 : *std::max_element(errors[l].begin(), errors[l].end()), refused[l]);
        }
        std::printf("  all pages and lights     %6.2f  %6.2f  %6.2f  (%d pages x %zu lights)\n", Median(all),
                    Quantile(all, 0.9), all.empty() ? -1.0 : *std::max_element(all.begin(), all.end()), options.pages,
                    to - from);
    }
    std::printf("lift cost per frame      median %.3f ms, p90 %.3f ms, worst %.3f ms (%zu lifts, one thread)\n",
                Median(costs), Quantile(costs, 0.9), *std::max_element(costs.begin(), costs.end()), costs.size());
    return 0;
}

}  // namespace
}  // namespace orv::vision

int main(int argc, char** argv) {
    const std::optional<orv::vision::Options> options = orv::vision::ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: orvanta-bench-colours [--content DIR] [--pages N] [--repeats N] [--write DIR]\n");
        return 2;
    }
    return orv::vision::Main(*options);
}
