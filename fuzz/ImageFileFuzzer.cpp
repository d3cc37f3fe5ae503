// Picture files: any bytes either fail to decode with the picture named in the log, or give
// an RGBA8 picture whose pixel buffer matches its size.

#include <cstddef>
#include <cstdint>
#include <span>

#include "backends/image/ImageFile.h"
#include "engine/diag/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    Log::Clear();
    const auto image = DecodeImage(std::span<const std::uint8_t>(data, size), "Fuzz.png");
    if (!image) {
        if (!Log::Contains("Fuzz.png")) __builtin_trap();  // a refused picture is named
        return 0;
    }
    if (image->Empty() || image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4)
        __builtin_trap();
    return 0;
}
