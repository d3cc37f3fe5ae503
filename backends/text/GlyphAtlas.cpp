/*
 * Packs glyph bitmaps left to right on shelves and hands back page numbers with texture
 * coordinates. Insert works on the last page alone: it moves to a new shelf when the row is full
 * and to a new page when the shelf would pass the top, so space left on earlier pages stays
 * unused. Page reads the result back.
 */
#include "backends/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace orv {
namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so linear filtering never bleeds
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}

void GlyphAtlas::OpenPage() {
    PageData page;
    page.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
    pages_.push_back(std::move(page));
}

std::optional<AtlasSlot> GlyphAtlas::Insert(int width, int height, const std::uint8_t* topRowFirst, int pitch) {
    const int paddedWidth = width + 2 * kPadding;
    const int paddedHeight = height + 2 * kPadding;
    // The padding counts against the page, so a 1024 page takes glyphs up to 1022 pixels a side.
    // Pictures without pixels also come back empty.
    if (width <= 0 || height <= 0 || paddedWidth > pageSize_ || paddedHeight > pageSize_) return std::nullopt;
    if (pages_.empty()) OpenPage();

    PageData* page = &pages_.back();
    if (page->shelfX + paddedWidth > pageSize_) {  // next shelf
        page->shelfBottom += page->shelfHeight;
        page->shelfHeight = 0;
        page->shelfX = 0;
    }
    if (page->shelfBottom + paddedHeight > pageSize_) {
        OpenPage();
        // Fetched again because adding a page may move the vector's storage.
        page = &pages_.back();
    }

    const int x = page->shelfX + kPadding;
    const int y = page->shelfBottom + kPadding;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = topRowFirst + static_cast<std::ptrdiff_t>(row) * pitch;
        // Flips the rows: with y = 1 and height 3, source row 0 lands in row 3 and row 2 in row 1.
        const int destinationRow = y + height - 1 - row;
        std::memcpy(&page->pixels[static_cast<std::size_t>(destinationRow) * pageSize_ + x], source,
                    static_cast<std::size_t>(width));
    }
    page->shelfX += paddedWidth;
    page->shelfHeight = std::max(page->shelfHeight, paddedHeight);
    ++page->version;

    const float size = static_cast<float>(pageSize_);
    return AtlasSlot{PageCount() - 1, {{x / size, y / size}, {(x + width) / size, (y + height) / size}}};
}

GlyphAtlasPage GlyphAtlas::Page(int index) const {
    if (index < 0 || index >= PageCount()) return {};
    const PageData& page = pages_[static_cast<std::size_t>(index)];
    return {pageSize_, pageSize_, page.pixels, page.version};
}

}  // namespace orv
