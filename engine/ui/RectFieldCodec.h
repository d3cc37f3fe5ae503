#pragma once
// Scene-file format of a Rect field: [minX, minY, maxX, maxY].

#include "engine/event/FieldCodec.h"
#include "engine/render/Font.h"

namespace orv {

template <>
struct FieldCodec<Rect> : detail::CopiedByValue {
    static Setter<Rect> Prepare(const nlohmann::json& json, LoadContext& ctx) {
        float v[4] = {};
        if (!detail::ReadFloats(json, v, 4, 4, ctx)) return nullptr;
        return detail::Constant(Rect{{v[0], v[1]}, {v[2], v[3]}});
    }
};

}  // namespace orv
