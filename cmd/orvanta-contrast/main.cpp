// orvanta-contrast: the contrast of text in a screenshot (TextContrast.h). Each argument after
// the picture is a region "LEFT,TOP,WIDTH,HEIGHT" (pixels, y from the top); --text #rrggbb
// gives the text's colour. Prints one line per region: "<ratio> text <L> surround <L> pixels
// <N>" or "no text". Exit 0 when every region with text reaches --min (default 4.5), 1 when
// one does not, 2 on bad arguments or an unreadable picture.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/image/ImageFile.h"
#include "cmd/orvanta-contrast/TextContrast.h"

int main(int argc, char** argv) {
    using namespace orv;
    double floor = 4.5;
    std::optional<Color> textColor;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        const std::string option = argv[first];
        unsigned rgb = 0;
        char tail = 0;
        if (option == "--min") {
            floor = std::atof(argv[first + 1]);
        } else if (option == "--text" && std::sscanf(argv[first + 1], "#%6x%c", &rgb, &tail) == 1) {
            textColor = Color{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
        } else if (option.rfind("--", 0) == 0) {
            std::fprintf(stderr, "orvanta-contrast: bad option %s %s\n", argv[first], argv[first + 1]);
            return 2;
        } else {
            break;
        }
    }
    if (argc - first < 2) {
        std::fputs("usage: orvanta-contrast [--min RATIO] [--text #rrggbb] SCREENSHOT.png LEFT,TOP,WIDTH,HEIGHT...\n",
                   stderr);
        return 2;
    }
    const std::optional<Image> shot = LoadImageFile(argv[first]);
    if (!shot) {
        std::fprintf(stderr, "orvanta-contrast: cannot read %s\n", argv[first]);
        return 2;
    }
    bool allReach = true;
    for (int i = first + 1; i < argc; ++i) {
        PixelRegion r;
        char tail = 0;
        if (std::sscanf(argv[i], "%d,%d,%d,%d%c", &r.left, &r.top, &r.width, &r.height, &tail) != 4) {
            std::fprintf(stderr, "orvanta-contrast: '%s' is not LEFT,TOP,WIDTH,HEIGHT\n", argv[i]);
            return 2;
        }
        const auto reading = MeasureTextContrast(*shot, r, textColor);
        if (!reading) {
            std::printf("%s: no text\n", argv[i]);
            continue;
        }
        std::printf("%s: %.2f text %.3f surround %.3f pixels %d\n", argv[i], reading->ratio, reading->text,
                    reading->surround, reading->textPixels);
        allReach = allReach && reading->ratio >= floor;
    }
    return allReach ? 0 : 1;
}
