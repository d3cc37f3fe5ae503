// Font files: any bytes either are refused with the file named in the log, or give a font
// that shapes and draws Korean and English text without fault.

#include <cstddef>
#include <cstdint>

#include "backends/text/FreeTypeFont.h"
#include "engine/diag/Log.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    Log::Clear();
    const auto file = fuzz::WriteInputFile("font.ttf", data, size);
    const auto font = FreeTypeFont::Load({file.string(), ""}, 256);
    if (!font) {
        if (!Log::Contains(file.string())) __builtin_trap();  // a refused font is named
        return 0;
    }
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        font->Metrics(24, style);
        for (const ShapedGlyph& glyph : font->Shape("세계 여러 나라 Countries 21", 24, style))
            font->Glyph(glyph.glyph, 24, style);
    }
    return 0;
}
