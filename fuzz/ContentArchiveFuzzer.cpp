// A content archive from the network or a browser's cache: any bytes either fail with a reason
// or give files that lie inside them, with content paths, and that write back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/ContentArchive.h"
#include "engine/scene/ContentPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const std::string_view archive(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto files = ReadContentArchive(archive, why);
    if (!files) {
        if (why.empty()) __builtin_trap();  // a refused archive always says why
        return 0;
    }
    for (const ContentArchiveFile& file : *files) {
        if (!IsContentPathForm(file.path, why)) __builtin_trap();
        if (file.bytes.data() < archive.data() || file.bytes.data() + file.bytes.size() > archive.data() + archive.size())
            __builtin_trap();
    }
    if (WriteContentArchive(*files) != archive) __builtin_trap();
    return 0;
}
