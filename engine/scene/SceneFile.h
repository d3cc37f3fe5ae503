#pragma once
// The scene and template file format (JSON):
//
//   { "objects": [
//       { "id": 1, "name": "Canvas", "active": true, "layer": 5,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "AudioSource", "enabled": true,
//                           "fields": { "volume": 0.5, "target": 2 } } ],
//         "children": [ ... ] } ] }
//
// Everything but "name" is optional. "rotation" is Euler degrees. Field values follow
// FieldCodec.h; a number in an object-reference field is the "id" of another object in the
// same file. Unknown keys, types and fields, duplicate ids and malformed values are errors:
// the parse fails as a whole with one message naming the file, the position and the reason.
// Objects nest at most kMaxSceneNesting levels (top-level objects are level 1); deeper files
// are refused, so no file can exhaust the stack of the parser or of anything that walks the tree.

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace orv {

class Resources;

inline constexpr int kMaxSceneNesting = 64;

struct ParseResult {
    std::optional<Template> value;
    std::string error;  // "file: position: reason" when value is empty
};

// `progress`, when given, rises from 0 to 1 as objects are prepared (read by another thread).
ParseResult ParseSceneFile(std::string_view text, const std::string& file, Resources* resources,
                           std::atomic<float>* progress = nullptr);

}  // namespace orv
