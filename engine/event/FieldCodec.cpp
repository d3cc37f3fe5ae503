/*
 * Checks field values from JSON and packs each accepted one into a setter to run later. The detail
 * readers validate and report through ctx.Fail; the Prepare methods wrap what was read, plain
 * values with Constant and object references with ObjectById. An empty setter is the sign of
 * failure, so a caller must test it before use. References travel as ids because their objects
 * need not exist yet when the JSON is read.
 */
#include "engine/event/FieldCodec.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace orv {
namespace detail {

std::optional<std::int64_t> ReadInteger(const nlohmann::json& json, LoadContext& ctx) {
    // 3.0 is refused, because the library stores it as a float.
    if (!json.is_number_integer()) return ctx.Fail("expected an integer"), std::nullopt;
    return json.get<std::int64_t>();
}

// The pointers refer into `json`, so it must outlive the result and stay unchanged. An empty array
// gives an empty list, not nullopt.
std::optional<std::vector<const nlohmann::json*>> ReadArray(const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_array()) return ctx.Fail("expected an array"), std::nullopt;
    if (json.size() > kMaxFieldArrayElements)
        return ctx.Fail("an array of " + std::to_string(json.size()) + " elements, more than the " +
                        std::to_string(kMaxFieldArrayElements) + " a field may hold"),
               std::nullopt;
    std::vector<const nlohmann::json*> elements;
    for (const nlohmann::json& element : json) elements.push_back(&element);
    return elements;
}

// `out` needs room for `max` floats. Slots past the array's length keep their old values, and a
// failure part way leaves the earlier ones overwritten.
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
        // The length picks the form, because sscanf alone would ignore extra text after its last
        // field. "#ff8000" reads as 255, 128, 0 with alpha left at 255, giving about 1, 0.5, 0, 1.
        const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                        (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // Alpha starts at 1, which a three-element array leaves in place.
    float rgba[4] = {1, 1, 1, 1};
    if (!ReadFloats(json, rgba, 3, 4, ctx)) return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

int ReadObjectId(const nlohmann::json& json, LoadContext& ctx) {
    if (json.is_null()) return -1;
    // Negative ids are refused because -1 and -2 carry meanings of their own in the result.
    if (!json.is_number_integer() || json.get<int>() < 0) return ctx.Fail("expected an object id or null"), -2;
    const int id = json.get<int>();
    // Existence is checked only when the context has the id table.
    if (ctx.componentsById && !ctx.componentsById->count(id))
        return ctx.Fail("no object with id " + std::to_string(id) + " in this file"), -2;
    return id;
}

Setter<Ref<SceneObject>> ObjectById(int id) {
    return [id](Ref<SceneObject>& out, const ObjectMap& objects) { out = id < 0 ? nullptr : objects.Get(id); };
}

}  // namespace detail

Setter<bool> FieldCodec<bool>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_boolean()) return ctx.Fail("expected true or false"), nullptr;
    return detail::Constant(json.get<bool>());
}

Setter<float> FieldCodec<float>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    // A whole number such as 1 is accepted too.
    if (!json.is_number() || !std::isfinite(json.get<float>())) return ctx.Fail("expected a number"), nullptr;
    return detail::Constant(json.get<float>());
}

Setter<std::string> FieldCodec<std::string>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_string()) return ctx.Fail("expected a string"), nullptr;
    std::string text = json.get<std::string>();
    // Counts bytes, not characters, so non-ASCII text reaches the limit sooner.
    if (text.size() > kMaxFieldTextBytes)
        return ctx.Fail("a text of " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(kMaxFieldTextBytes) + " a field may hold"),
               nullptr;
    return detail::Constant(std::move(text));
}

Setter<Vec2> FieldCodec<Vec2>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    Vec2 v{};
    // Fills x and y through one pointer, so they must stay adjacent floats in this order.
    if (!detail::ReadFloats(json, &v.x, 2, 2, ctx)) return nullptr;
    return detail::Constant(v);
}

Setter<Vec3> FieldCodec<Vec3>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    Vec3 v{};
    if (!detail::ReadFloats(json, &v.x, 3, 3, ctx)) return nullptr;
    return detail::Constant(v);
}

Setter<Quat> FieldCodec<Quat>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    Vec3 euler{};
    if (!detail::ReadFloats(json, &euler.x, 3, 3, ctx)) return nullptr;
    // Converted once here; the setter only assigns the finished quaternion.
    return detail::Constant(Euler(euler));
}

Setter<Color> FieldCodec<Color>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    Color c;
    if (!detail::ReadColor(json, c, ctx)) return nullptr;
    return detail::Constant(c);
}

Setter<Ref<SceneObject>> FieldCodec<Ref<SceneObject>>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    const int id = detail::ReadObjectId(json, ctx);
    // Must stop here: ObjectById takes any negative id as null, so an error would become an empty
    // reference.
    if (id == -2) return nullptr;
    return detail::ObjectById(id);
}

Setter<Ref<SceneObject>> FieldCodec<Ref<SceneObject>>::Copy(const Ref<SceneObject>& value, CopyContext& ctx) {
    return detail::ObjectById(ctx.IdOf(value.get()));
}

}  // namespace orv
