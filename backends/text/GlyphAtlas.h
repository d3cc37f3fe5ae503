#pragma once
// Glyph pictures packed into square R8 pages on shelves; a new page opens when one is full.
// Page rows are stored bottom-up so that row 0 is texture coordinate v = 0.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Font.h"

namespace orv {

struct AtlasSlot {
    int page = 0;
    Rect uv{};
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    // Copies a coverage bitmap given top row first (`pitch` bytes per row). Empty when the
    // picture is larger than a page.
    std::optional<AtlasSlot> Insert(int width, int height, const std::uint8_t* topRowFirst, int pitch);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    GlyphAtlasPage Page(int index) const;

private:
    struct PageData {
        std::vector<std::uint8_t> pixels;
        std::uint64_t version = 0;
        int shelfBottom = 0;  // current shelf
        int shelfHeight = 0;
        int shelfX = 0;
    };
    void OpenPage();

    int pageSize_;
    std::vector<PageData> pages_;
};

}  // namespace orv
