/*
 * Shapes UTF-8 text with HarfBuzz and draws its glyphs with FreeType into an atlas. Loading opens
 * the main face and only remembers the fallbacks, which are opened the first time shaping finds a
 * glyph missing. Shaping tries the main face, then one fallback for the whole text, then fallbacks
 * word by word. It returns glyph numbers with the face number in the high bits, and drawing splits
 * them again to find the face. Each face has one current size and one reusable buffer, so it must
 * be sized before use and its results copied before the next run.
 */
#include "backends/text/FreeTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/diag/Log.h"
#include "engine/render/Utf8.h"

namespace orv {
namespace {

// Rounds to whole pixels and keeps the result in 1..1024: 15.5 becomes 16 and 0.2 becomes 1. Face
// sizing and the glyph cache both use it, so they agree on what counts as one size.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1024); }

// HarfBuzz and FreeType positions here are in 1/64 pixel, so 640 is 10 pixels.
float FromFixed(hb_position_t value) { return static_cast<float>(value) / 64.0f; }

// Shaped and drawn by the main face before it is used: Hangul, Latin letters and digits; a
// fallback face has to draw the digits.
constexpr std::string_view kTestString = "한국어 English 0123";
constexpr std::string_view kFallbackTestString = "0123";

// Only the ASCII space and tab separate words; other white space counts as part of a word.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A half-open range of bytes: `end` is one past the last.
struct ByteRange {
    std::size_t begin = 0, end = 0;
};

// The byte ranges of `utf8` that need another face: each word holding a glyph the face lacks,
// with neighbouring such words joined across the spaces between them.
std::vector<ByteRange> RangesToReshape(std::string_view utf8, const std::vector<ShapedGlyph>& glyphs) {
    // A glyph records only where its cluster begins. The sorted distinct starts give the end as
    // well: it is the next start, or the end of the text for the last cluster.
    std::vector<std::uint32_t> starts;
    for (const ShapedGlyph& g : glyphs) starts.push_back(g.cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<ByteRange> ranges;
    for (const ShapedGlyph& g : glyphs) {
        if (g.glyph != 0) continue;
        const auto next = std::upper_bound(starts.begin(), starts.end(), g.cluster);
        // Covers the missing cluster first and is then widened to the spaces around it. In "ab 你好"
        // the two missing characters start at bytes 3 and 6, and both ranges grow to 3..9.
        ByteRange r{g.cluster, next == starts.end() ? utf8.size() : *next};
        while (r.begin > 0 && !IsSpace(utf8[r.begin - 1])) --r.begin;
        while (r.end < utf8.size() && !IsSpace(utf8[r.end])) ++r.end;
        ranges.push_back(r);
    }
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    std::vector<ByteRange> joined;
    for (const ByteRange& r : ranges) {
        if (!joined.empty()) {
            // Walks over the spaces after the previous range. Reaching the next range means only
            // spaces lie between, so "你 好" with 0..3 and 4..7 becomes 0..7. Overlapping or equal
            // ranges pass at once, because the gap already starts at or beyond the next range.
            std::size_t gap = joined.back().end;
            while (gap < r.begin && IsSpace(utf8[gap])) ++gap;
            if (gap >= r.begin) {
                joined.back().end = std::max(joined.back().end, r.end);
                continue;
            }
        }
        joined.push_back(r);
    }
    return joined;
}

// Whether the letters of `utf8` are all of one left-to-right script (spaces, digits and marks
// aside): such text can come from one face whole.
bool OneLeftToRightScript(std::string_view utf8) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_script_t found = HB_SCRIPT_INVALID;
    for (std::size_t at = 0; at < utf8.size();) {
        const CodePoint c = DecodeUtf8(utf8, at);
        // Moves on by at least one byte even when the decoder reports length 0, so the loop ends.
        at += std::max<std::size_t>(1, c.length);
        const hb_script_t script = hb_unicode_script(unicode, c.value);
        // Shared and unknown characters do not decide the script, so text made only of these
        // counts as one script.
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) continue;
        if (hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL) return false;
        // A second script ends the test: Han mixed with Hangul, for example, is left to the
        // word-by-word pass.
        if (found != HB_SCRIPT_INVALID && script != found) return false;
        found = script;
    }
    return true;
}

// Counts glyphs whose low 24 bits are 0, the missing-glyph number, whatever face number sits above
// them.
std::size_t Missing(const std::vector<ShapedGlyph>& glyphs) {
    return static_cast<std::size_t>(std::count_if(glyphs.begin(), glyphs.end(),
                                                  [](const ShapedGlyph& g) { return (g.glyph & 0xffffffu) == 0; }));
}

}  // namespace

// The order of the fallbacks matters, since shaping tries them in turn and keeps the earlier one
// on a tie. An empty bold name means bold text in that fallback uses its regular face.
FontFiles DefaultFontFiles() {
    return {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
            "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
            {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
             {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", ""}}};
}

FontFiles ContentFontFiles(const std::filesystem::path& content) {
    return {(content / "Fonts/NanumGothic.ttf").string(),
            (content / "Fonts/NanumGothicBold.ttf").string(),
            {{(content / "Fonts/DejaVuSans.ttf").string(), (content / "Fonts/DejaVuSans-Bold.ttf").string()},
             {(content / "Fonts/wqy-microhei.ttc").string(), ""}}};
}

// Owns the FreeType instance. The handle stays null until initialisation succeeds, and the
// destructor frees only a handle that was set.
struct FreeTypeFont::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

// One font file opened for both drawing and shaping. Once the shaper exists it owns the FT_Face,
// and `face` is a plain pointer that stays valid as long as the shaper does.
struct FreeTypeFont::Face {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    int pixelSize = 0;

    ~Face() {
        if (buffer) hb_buffer_destroy(buffer);
        // A face rejected by the table check has no shaper yet, so it is released directly.
        // Releasing both ways would drop a reference that is no longer held.
        if (shaper) hb_font_destroy(shaper);  // also releases the FT_Face it references
        else if (face) FT_Done_Face(face);
    }

    // The face in `path`, or empty with `fault` naming the file and what is wrong with it.
    static std::unique_ptr<Face> Open(FT_Library library, const std::string& path, std::string& fault,
                                      std::string_view testString = kTestString) {
        auto result = std::make_unique<Face>();
        if (const FT_Error error = FT_New_Face(library, path.c_str(), 0, &result->face); error != 0) {
            fault = "cannot use font '" + path + "': FreeType error " + std::to_string(error);
            result->face = nullptr;
            return nullptr;
        }
        if (std::string why = TableFault(path); !why.empty()) {
            fault = "cannot use font '" + path + "': " + why;
            return nullptr;
        }
        // HarfBuzz takes its scale from the face's current size when the font is created, so a
        // size has to be set first.
        result->SetSize(16);
        result->shaper = hb_ft_font_create_referenced(result->face);
        FT_Done_Face(result->face);  // the shaper now holds the only reference
        result->buffer = hb_buffer_create();
        // Shaping and drawing a sample finds a damaged or unsuitable font at load, while another
        // choice can still be made.
        if (std::string why = result->Damage(testString); !why.empty()) {
            fault = "cannot use font '" + path + "': " + why;
            return nullptr;
        }
        return result;
    }

    // Empty when every table of the font file at `path` lies within the file's real length;
    // else which does not. FreeType reads tables lazily and drops cut ones, so a cut file opens.
    static std::string TableFault(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Builds a number from bytes with the highest first, so 01 02 gives 0x0102. Past the end
        // of the file the stream enters a failed state, which the table loop checks before using
        // the values.
        const auto BigEndian = [&in](int bytes) {
            std::uint32_t value = 0;
            for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<std::uint8_t>(in.get());
            return value;
        };
        in.seekg(0, std::ios::end);
        const std::uint64_t fileLength = static_cast<std::uint64_t>(in.tellg());
        in.seekg(0);
        const std::uint32_t version = BigEndian(4);
        if (version == 0x74746366) return {};  // a collection ("ttcf"): FreeType checks the face it opens
        const std::uint32_t tables = BigEndian(2);
        // The table records begin at byte 12, so the header fields after the count are skipped.
        in.seekg(12);
        for (std::uint32_t i = 0; i < tables; ++i) {
            const std::uint32_t tag = BigEndian(4);
            BigEndian(4);  // checksum
            // Offset and length are held in 64 bits so that their sum cannot wrap. In 32 bits,
            // 0xFFFFFFF0 + 0x20 would give 0x10 and pass the length check.
            const std::uint64_t offset = BigEndian(4);
            const std::uint64_t length = BigEndian(4);
            if (!in) return "its table directory is cut short";
            if (offset + length > fileLength) {
                // Unpacks the tag into its four letters for the message: 0x676C7966 reads "glyf".
                const char name[] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                                     static_cast<char>(tag >> 8), static_cast<char>(tag), '\0'};
                return std::string("its '") + name + "' table runs past the end of the file (" +
                       std::to_string(fileLength) + " bytes)";
            }
        }
        return {};
    }

    // Empty when the test string shapes and draws; else what is wrong.
    std::string Damage(std::string_view testString) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, testString.data(), static_cast<int>(testString.size()), 0,
                           static_cast<int>(testString.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaper, buffer, nullptr, 0);
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        for (unsigned int i = 0; i < count; ++i) {
            // Glyph 0 is the font's missing-glyph entry, so one such result means the face does
            // not cover the sample.
            if (infos[i].codepoint == 0) return "it lacks glyphs for \"" + std::string(testString) + "\"";
            // Rendering, not just loading, forces the outline to be read and rasterised.
            if (FT_Load_Glyph(face, infos[i].codepoint, FT_LOAD_RENDER) != 0)
                return "glyph " + std::to_string(infos[i].codepoint) + " cannot be drawn";
        }
        return count == 0 ? "it shapes no glyphs" : "";
    }

    void SetSize(int size) {
        // Sizing is skipped when nothing changes, since each shaping and drawing call passes
        // through here.
        if (size == pixelSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        // HarfBuzz keeps its own copy of the scale; without this call advances would stay at the
        // old size while the bitmaps follow the new one.
        if (shaper) hb_ft_font_changed(shaper);
        pixelSize = size;
    }
};

// The two weights of one typeface, which share a single face number. The style chooses between
// them at lookup.
struct FreeTypeFont::FaceSet {
    std::unique_ptr<Face> regular;
    std::unique_ptr<Face> bold;  // empty: bold text uses the regular face
};

FreeTypeFont::FreeTypeFont(int atlasPageSize) : library_(std::make_unique<Library>()), atlas_(atlasPageSize) {}

FreeTypeFont::~FreeTypeFont() {
    faces_.clear();  // faces before the library that owns them
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::Load(const FontFiles& files, int atlasPageSize) {
    std::string fault;
    std::unique_ptr<FreeTypeFont> font = TryLoad(files, atlasPageSize, fault);
    if (!font) Log::Error("text: ", fault);
    return font;
}

// Tries the choices in order and gathers their faults into one message. The first choice
// succeeding logs no fault, a later one gives a warning with the earlier faults, and none gives an
// error and an empty result.
std::unique_ptr<FreeTypeFont> FreeTypeFont::LoadFirstUsable(const std::vector<FontFiles>& choices,
                                                            int atlasPageSize) {
    std::string faults;
    for (const FontFiles& files : choices) {
        std::string fault;
        if (auto font = TryLoad(files, atlasPageSize, fault)) {
            if (!faults.empty()) Log::Warning("text: ", faults, "; using the fallback font '", files.regular, "'");
            return font;
        }
        faults += (faults.empty() ? "" : "; ") + fault;
    }
    Log::Error("text: ", faults, "; no usable font, text will not be drawn");
    return nullptr;
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::TryLoad(const FontFiles& files, int atlasPageSize, std::string& fault) {
    // Owns the library from here on. `main` is declared after it, so on an early return the faces
    // are destroyed before the library they came from.
    std::unique_ptr<FreeTypeFont> font(new FreeTypeFont(atlasPageSize));
    if (FT_Init_FreeType(&font->library_->handle) != 0) {
        fault = "FreeType could not start";
        return nullptr;
    }
    FaceSet main;
    main.regular = Face::Open(font->library_->handle, files.regular, fault);
    if (!main.regular) return nullptr;
    if (!files.bold.empty()) {
        // Kept apart from `fault`, because a missing bold face is only a warning and loading still
        // succeeds.
        std::string boldFault;
        main.bold = Face::Open(font->library_->handle, files.bold, boldFault);
        if (!main.bold) Log::Warning("text: ", boldFault, "; bold text falls back to '", files.regular, "'");
    }
    font->faces_.push_back(std::move(main));
    // Only the names are kept; text that the main face covers fully never opens these files.
    font->unopenedFallbacks_ = files.fallbacks;
    return font;
}

int FreeTypeFont::FaceCount() const { return static_cast<int>(faces_.size()); }

void FreeTypeFont::AddFallback(const FallbackFace& files) {
    // The face number has to fit in the bits above kFaceShift. A shift of 24, for instance, leaves
    // 8 bits and so 256 faces, the main one included.
    if (faces_.size() >= (1u << (32 - kFaceShift))) {
        Log::Warning("text: too many fallback fonts; '", files.regular, "' is left out");
        return;
    }
    std::string fault;
    FaceSet set;
    set.regular = Face::Open(library_->handle, files.regular, fault, kFallbackTestString);
    if (!set.regular) {
        Log::Warning("text: ", fault, "; text in the scripts it would draw shows missing-glyph boxes");
        return;
    }
    if (!files.bold.empty()) {
        set.bold = Face::Open(library_->handle, files.bold, fault, kFallbackTestString);
        if (!set.bold) Log::Warning("text: ", fault, "; bold text falls back to '", files.regular, "'");
    }
    faces_.push_back(std::move(set));
}

void FreeTypeFont::OpenFallbacks() {
    for (const FallbackFace& fallback : unopenedFallbacks_) AddFallback(fallback);
    // Emptied even when some did not open, so each file is tried once and its warning is not
    // repeated at every missing glyph.
    unopenedFallbacks_.clear();
}

// The one way to a face for measuring, shaping and drawing. It also sets the size, which stays in
// force for that face until the next call changes it. `face` must be below FaceCount().
FreeTypeFont::Face& FreeTypeFont::FaceAt(int face, FontStyle style, float pixelSize) {
    FaceSet& set = faces_[static_cast<std::size_t>(face)];
    Face& chosen = style == FontStyle::Bold && set.bold ? *set.bold : *set.regular;
    chosen.SetSize(PixelSize(pixelSize));
    return chosen;
}

FontMetrics FreeTypeFont::Metrics(float pixelSize, FontStyle style) {
    // Line metrics come from the main face alone, so a fallback glyph does not change the line
    // height.
    const FT_Size_Metrics& m = FaceAt(0, style, pixelSize).face->size->metrics;
    return {FromFixed(static_cast<hb_position_t>(m.ascender)), FromFixed(static_cast<hb_position_t>(m.descender)),
            FromFixed(static_cast<hb_position_t>(m.height))};
}

// One run in one face. The main face shapes left to right (the layout runs that way); a fallback
// run keeps the direction of its own script.
std::vector<ShapedGlyph> FreeTypeFont::ShapeRun(int faceIndex, std::string_view utf8, std::uint32_t clusterBase,
                                                float pixelSize, FontStyle style, bool ownDirection) {
    Face& face = FaceAt(faceIndex, style, pixelSize);
    hb_buffer_clear_contents(face.buffer);
    hb_buffer_add_utf8(face.buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    // Guesses script, language and direction from the text. The direction is then overwritten for
    // runs that must follow the layout.
    hb_buffer_guess_segment_properties(face.buffer);
    if (!ownDirection) hb_buffer_set_direction(face.buffer, HB_DIRECTION_LTR);
    hb_shape(face.shaper, face.buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(face.buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(face.buffer, &count);
    // The face number goes into the high bits. For the main face it is 0, so its glyph numbers
    // stay as the font has them.
    const std::uint32_t tag = static_cast<std::uint32_t>(faceIndex) << kFaceShift;
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned int i = 0; i < count; ++i) {
        // The missing glyph stays 0 in any face, so callers see it as missing.
        const std::uint32_t glyph = infos[i].codepoint == 0 ? 0 : (tag | infos[i].codepoint);
        // Clusters count from the start of the run, and the base turns them into offsets in the
        // whole text: cluster 3 of a run starting at byte 10 becomes 13.
        glyphs[i] = {glyph, clusterBase + infos[i].cluster, FromFixed(positions[i].x_advance),
                     {FromFixed(positions[i].x_offset), FromFixed(positions[i].y_offset)}};
    }
    return glyphs;
}

std::vector<ShapedGlyph> FreeTypeFont::Shape(std::string_view utf8, float pixelSize, FontStyle style) {
    std::vector<ShapedGlyph> glyphs = ShapeRun(0, utf8, 0, pixelSize, style, false);
    if (Missing(glyphs) == 0) return glyphs;
    OpenFallbacks();
    // With no fallback opened, the main face's result stands, missing glyphs included.
    if (faces_.size() < 2) return glyphs;
    // Text in one left-to-right script that a fallback draws whole comes from it whole, in one style.
    if (OneLeftToRightScript(utf8))
        for (int face = 1; face < FaceCount(); ++face)
            if (std::vector<ShapedGlyph> whole = ShapeRun(face, utf8, 0, pixelSize, style, false); Missing(whole) == 0)
                return whole;

    std::vector<ShapedGlyph> out;
    // Index of the first main-face glyph not yet handled. It only moves forward, which works
    // because the main run is left to right with rising clusters and the ranges are sorted.
    std::size_t g = 0;
    for (const ByteRange& range : RangesToReshape(utf8, glyphs)) {
        const auto inRange = [&](const ShapedGlyph& glyph) { return glyph.cluster >= range.begin && glyph.cluster < range.end; };
        while (g < glyphs.size() && glyphs[g].cluster < range.begin) out.push_back(glyphs[g++]);
        std::vector<ShapedGlyph> best;
        // The main face's own glyphs are the first candidate, so a range that no fallback improves
        // keeps them.
        for (; g < glyphs.size() && inRange(glyphs[g]); ++g) best.push_back(glyphs[g]);
        const std::string_view text = utf8.substr(range.begin, range.end - range.begin);
        for (int face = 1; face < FaceCount() && Missing(best) > 0; ++face) {
            std::vector<ShapedGlyph> other =
                ShapeRun(face, text, static_cast<std::uint32_t>(range.begin), pixelSize, style, true);
            // Replaces only on strictly fewer missing glyphs, so the earlier face wins a tie. With
            // 3 missing in the main face, a fallback with 1 missing is taken, and a later one must
            // reach 0 to replace it.
            if (Missing(other) < Missing(best)) best = std::move(other);
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    // Glyphs after the last range come unchanged from the main face.
    out.insert(out.end(), glyphs.begin() + static_cast<std::ptrdiff_t>(g), glyphs.end());
    return out;
}

GlyphImage FreeTypeFont::Glyph(std::uint32_t glyph, float pixelSize, FontStyle style) {
    // The key holds the rounded size, so 15.8 and 16.2 share one image.
    const auto key = std::tuple{style, PixelSize(pixelSize), glyph};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    GlyphImage image;
    // The face number is limited to the last open face, so an unknown one still indexes an
    // existing set.
    const int faceIndex = std::min(FaceOf(glyph), FaceCount() - 1);
    FT_Face face = FaceAt(faceIndex, style, pixelSize).face;
    if (FT_Load_Glyph(face, glyph & ((1u << kFaceShift) - 1), FT_LOAD_RENDER) != 0) {
        Log::Error("text: glyph ", glyph, " could not be rendered");
    } else {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        // A glyph without ink, such as a space, has an empty bitmap. It takes no atlas room and
        // keeps the default image.
        if (width > 0 && height > 0) {
            if (const auto slot = atlas_.Insert(width, height, bitmap.buffer, bitmap.pitch)) {
                // The glyph slot is overwritten by the next load on this face, so the bitmap's
                // offsets and size are copied out now.
                image = {slot->page, slot->uv,
                         {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)},
                         {static_cast<float>(width), static_cast<float>(height)}};
            } else {
                Log::Error("text: glyph ", glyph, " at ", PixelSize(pixelSize), " px does not fit an atlas page");
            }
        }
    }
    // Empty and failed results are stored as well, so a glyph that cannot be drawn is tried and
    // logged once per key instead of at every use.
    glyphs_.emplace(key, image);
    return image;
}

}  // namespace orv
