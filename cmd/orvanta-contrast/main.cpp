// orvanta-contrast: the contrast of text in screenshots. Each argument after the picture is a
// region "LEFT,TOP,WIDTH,HEIGHT" (pixels, y from the top); prints one line per region:
// "<ratio> text <L> background <L> pixels <N>" or "no text". Exit 0 when every region with text
// reaches --min (default 4.5), 1 when one does not, 2 on bad arguments or an unreadable picture.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/gl/ImageFile.h"
#include "cmd/orvanta-contrast/TextContrast.h"

int main(int argc, char** argv) {
    using namespace orv;
    double floor = 4.5;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--min") {
        floor = std::atof(argv[2]);
        first = 3;
    }
    if (argc - first < 2) {
        std::fputs("usage: orvanta-contrast [--min RATIO] SCREENSHOT.png LEFT,TOP,WIDTH,HEIGHT...\n", stderr);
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
        const auto reading = MeasureTextContrast(*shot, r);
        if (!reading) {
            std::printf("%s: no text\n", argv[i]);
            continue;
        }
        std::printf("%s: %.2f text %.3f background %.3f pixels %d\n", argv[i], reading->ratio, reading->text,
                    reading->background, reading->textPixels);
        allReach = allReach && reading->ratio >= floor;
    }
    return allReach ? 0 : 1;
}
