#include "backends/text/FreeTypeFont.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/Log.h"

namespace orv {
namespace {

int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1024); }

float FromFixed(hb_position_t value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

FontFiles DefaultFontFiles() {
    return {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};
}

struct FreeTypeFont::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

struct FreeTypeFont::Face {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    int pixelSize = 0;

    ~Face() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);  // also releases the FT_Face it references
        else if (face) FT_Done_Face(face);
    }

    static std::unique_ptr<Face> Open(FT_Library library, const std::string& path) {
        auto result = std::make_unique<Face>();
        if (const FT_Error error = FT_New_Face(library, path.c_str(), 0, &result->face); error != 0) {
            Log::Error("text: cannot open font '", path, "' (FreeType error ", error, ")");
            result->face = nullptr;
            return nullptr;
        }
        result->SetSize(16);
        result->shaper = hb_ft_font_create_referenced(result->face);
        FT_Done_Face(result->face);  // the shaper now holds the only reference
        result->buffer = hb_buffer_create();
        return result;
    }

    void SetSize(int size) {
        if (size == pixelSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        if (shaper) hb_ft_font_changed(shaper);
        pixelSize = size;
    }
};

FreeTypeFont::FreeTypeFont(int atlasPageSize) : library_(std::make_unique<Library>()), atlas_(atlasPageSize) {}

FreeTypeFont::~FreeTypeFont() {
    // Faces before the library that owns them.
    bold_.reset();
    regular_.reset();
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::Load(const FontFiles& files, int atlasPageSize) {
    std::unique_ptr<FreeTypeFont> font(new FreeTypeFont(atlasPageSize));
    if (FT_Init_FreeType(&font->library_->handle) != 0) {
        Log::Error("text: FreeType could not start");
        return nullptr;
    }
    font->regular_ = Face::Open(font->library_->handle, files.regular);
    if (!font->regular_) return nullptr;
    if (!files.bold.empty()) {
        font->bold_ = Face::Open(font->library_->handle, files.bold);
        if (!font->bold_) Log::Warning("text: bold text falls back to '", files.regular, "'");
    }
    return font;
}

FreeTypeFont::Face& FreeTypeFont::FaceAt(FontStyle style, float pixelSize) {
    Face& face = style == FontStyle::Bold && bold_ ? *bold_ : *regular_;
    face.SetSize(PixelSize(pixelSize));
    return face;
}

FontMetrics FreeTypeFont::Metrics(float pixelSize, FontStyle style) {
    const FT_Size_Metrics& m = FaceAt(style, pixelSize).face->size->metrics;
    return {FromFixed(static_cast<hb_position_t>(m.ascender)), FromFixed(static_cast<hb_position_t>(m.descender)),
            FromFixed(static_cast<hb_position_t>(m.height))};
}

std::vector<ShapedGlyph> FreeTypeFont::Shape(std::string_view utf8, float pixelSize, FontStyle style) {
    Face& face = FaceAt(style, pixelSize);
    hb_buffer_clear_contents(face.buffer);
    hb_buffer_add_utf8(face.buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(face.buffer);
    hb_buffer_set_direction(face.buffer, HB_DIRECTION_LTR);
    hb_shape(face.shaper, face.buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(face.buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(face.buffer, &count);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned int i = 0; i < count; ++i) {
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, FromFixed(positions[i].x_advance),
                     {FromFixed(positions[i].x_offset), FromFixed(positions[i].y_offset)}};
    }
    return glyphs;
}

GlyphImage FreeTypeFont::Glyph(std::uint32_t glyph, float pixelSize, FontStyle style) {
    const auto key = std::tuple{style, PixelSize(pixelSize), glyph};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    GlyphImage image;
    FT_Face face = FaceAt(style, pixelSize).face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) {
        Log::Error("text: glyph ", glyph, " could not be rendered");
    } else {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        if (width > 0 && height > 0) {
            if (const auto slot = atlas_.Insert(width, height, bitmap.buffer, bitmap.pitch)) {
                image = {slot->page, slot->uv,
                         {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)},
                         {static_cast<float>(width), static_cast<float>(height)}};
            } else {
                Log::Error("text: glyph ", glyph, " at ", PixelSize(pixelSize), " px does not fit an atlas page");
            }
        }
    }
    glyphs_.emplace(key, image);
    return image;
}

}  // namespace orv
