// Feature cache files: any bytes are either refused with a reason, or give exactly the points
// and descriptors their header announces, which write back to the same bytes. The expected
// key and picture size are taken from the input itself, so inputs reach the checks past them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "backends/vision/track/FeatureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv::vision;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t key = 0;
    std::int32_t width = 0, height = 0;
    if (size >= 24) {  // the header's key, width and height
        std::memcpy(&key, data + 8, sizeof key);
        std::memcpy(&width, data + 16, sizeof width);
        std::memcpy(&height, data + 20, sizeof height);
    }
    std::string why;
    const auto model = FeatureCache::Parse(bytes, key, {width, height}, why);
    if (!model) {
        if (why.empty()) __builtin_trap();  // a refused file always says why
        return 0;
    }
    if (static_cast<std::size_t>(model->descriptors.rows) != model->points.size() ||
        FeatureCache::Serialize(key, *model) != bytes)
        __builtin_trap();
    return 0;
}
