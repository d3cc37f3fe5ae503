#include "engine/event/FieldCodec.h"

#include <cstdio>

namespace orv::detail {

bool ReadFloats(const nlohmann::json& json, float* out, std::size_t min, std::size_t max, LoadContext& ctx) {
    if (!json.is_array() || json.size() < min || json.size() > max)
        return ctx.Fail("expected an array of " + std::to_string(min) +
                        (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Checked as a float: a double such as 1e300 is finite but overflows a float.
        if (!json[i].is_number() || !std::isfinite(json[i].get<float>()))
            return ctx.Fail("element " + std::to_string(i) + " is not a finite number");
        out[i] = json[i].get<float>();
    }
    return true;
}

bool ReadColor(const nlohmann::json& json, Color& out, LoadContext& ctx) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                        (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    float rgba[4] = {1, 1, 1, 1};
    if (!ReadFloats(json, rgba, 3, 4, ctx)) return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

int ReadObjectId(const nlohmann::json& json, LoadContext& ctx) {
    if (json.is_null()) return -1;
    if (!json.is_number_integer() || json.get<int>() < 0) return ctx.Fail("expected an object id or null"), -2;
    const int id = json.get<int>();
    if (ctx.componentsById && !ctx.componentsById->count(id))
        return ctx.Fail("no object with id " + std::to_string(id) + " in this file"), -2;
    return id;
}

}  // namespace orv::detail
