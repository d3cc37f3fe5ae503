/*
 * Builds a grid of equal cells on one sheet and shrinks each picture straight into its cell,
 * without an intermediate image. The cell height comes from the first picture alone, so a picture
 * of another proportion is stretched to fit. An empty picture later in the list leaves its cell
 * blank, and those after it keep their places.
 */
#include "cmd/orvanta/ContactSheet.h"

#include <algorithm>

namespace orv {
namespace {

constexpr int kGap = 12;

// Box filter: each thumbnail pixel averages the source pixels it covers.
void Shrink(const Image& from, Image& into, int left, int top, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Integer division picks the covered source rows: 100 rows into 40 gives row 1 the source
        // rows 2 to 4. The max keeps at least one row when a small picture is enlarged, so `count`
        // below is never zero.
        const int y0 = y * from.height / height, y1 = std::max(y0 + 1, (y + 1) * from.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * from.width / width, x1 = std::max(x0 + 1, (x + 1) * from.width / width);
            int sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += from.At(sx, sy)[c];
            const int count = (y1 - y0) * (x1 - x0);
            std::uint8_t* out = into.At(left + x, top + y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
            out[3] = 255;
        }
    }
}

// The line lies one pixel outside the thumbnail, in the gap, so it hides no picture pixel. There
// are no bounds checks: kGap must stay at least 1 for the outer cells.
void Frame(Image& image, int left, int top, int width, int height) {
    for (int x = left - 1; x <= left + width; ++x)
        for (int y : {top - 1, top + height}) std::fill_n(image.At(x, y), 3, std::uint8_t{120});
    for (int y = top - 1; y <= top + height; ++y)
        for (int x : {left - 1, left + width}) std::fill_n(image.At(x, y), 3, std::uint8_t{120});
}

}  // namespace

Image MakeContactSheet(const std::vector<Image>& pictures, int columns, int thumbWidth) {
    if (pictures.empty() || pictures.front().Empty()) return {};
    const int thumbHeight = thumbWidth * pictures.front().height / pictures.front().width;
    // Fewer pictures than columns narrows the sheet instead of leaving empty columns, and the
    // lower bound of 1 protects the division below.
    columns = std::clamp(columns, 1, static_cast<int>(pictures.size()));
    // Rounds up, so 9 pictures in 4 columns take 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Image sheet = Image::Filled(kGap + columns * (thumbWidth + kGap), kGap + rows * (thumbHeight + kGap),
                                Color{0.96f, 0.95f, 0.92f, 1.0f});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].Empty()) continue;
        const int left = kGap + static_cast<int>(i) % columns * (thumbWidth + kGap);
        const int top = kGap + static_cast<int>(i) / columns * (thumbHeight + kGap);
        Shrink(pictures[i], sheet, left, top, thumbWidth, thumbHeight);
        Frame(sheet, left, top, thumbWidth, thumbHeight);
    }
    return sheet;
}

}  // namespace orv
