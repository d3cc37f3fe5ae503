#pragma once
// Readers for component field values in scene files. FieldCodec<T>::Prepare checks a JSON
// value at parse time and returns how to set it on the new component once the file's
// objects exist (object references resolve then). FieldCodec<T>::Copy does the same for a
// value on a live component (World::Clone): references become ids, which resolve to the
// copies of objects inside the cloned subtree and to the originals outside it; every other
// value, assets included, is copied as it is (copies share assets as template copies do).
// Modules add specialisations for their asset types (clips, sprites, templates).
//
// Formats: bool, int, float, string as themselves; enums as ints; Vec2/Vec3 as [x, y(, z)];
// Quat as Euler degrees [x, y, z]; Color as [r, g, b(, a)] or "#rrggbb(aa)"; Ref<SceneObject>
// as the id of an object in the same file (or null); Ref<T> as the id of an object carrying
// a T; std::vector<T> as an array. A string holds at most kMaxFieldTextBytes and an array at
// most kMaxFieldArrayElements (the largest in the content: 151 bytes, 21 elements); a longer
// value fails the file.
//
// Only the JSON library's forward declarations are seen here: every reader that looks into a
// value is defined in a .cpp file, so a component's source does not compile the library.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/diag/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/TypeRegistry.h"
#include "engine/math/Maths.h"

namespace orv {

template <typename T>
using Setter = std::function<void(T&, const ObjectMap&)>;

inline constexpr std::size_t kMaxFieldTextBytes = 16 * 1024;
inline constexpr std::size_t kMaxFieldArrayElements = 1024;

template <typename T, typename Enable = void>
struct FieldCodec;

namespace detail {
template <typename T>
Setter<T> Constant(T value) {
    return [value = std::move(value)](T& out, const ObjectMap&) { out = value; };
}
// The Copy of every codec whose values hold no object references.
struct CopiedByValue {
    template <typename T>
    static Setter<T> Copy(const T& value, CopyContext&) {
        return Constant(value);
    }
};
std::optional<std::int64_t> ReadInteger(const nlohmann::json& json, LoadContext& ctx);  // empty: ctx.error says why
bool ReadFloats(const nlohmann::json& json, float* out, std::size_t min, std::size_t max, LoadContext& ctx);
bool ReadColor(const nlohmann::json& json, Color& out, LoadContext& ctx);
int ReadObjectId(const nlohmann::json& json, LoadContext& ctx);  // -1: null; -2: error
Setter<Ref<SceneObject>> ObjectById(int id);  // -1: null
// The elements of an array, in order; empty with ctx.error set when `json` is no array.
std::optional<std::vector<const nlohmann::json*>> ReadArray(const nlohmann::json& json, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<bool> : detail::CopiedByValue {
    static Setter<bool> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : detail::CopiedByValue {
    static Setter<T> Prepare(const nlohmann::json& json, LoadContext& ctx) {
        const std::optional<std::int64_t> value = detail::ReadInteger(json, ctx);
        if (!value) return nullptr;
        return detail::Constant(static_cast<T>(*value));
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : detail::CopiedByValue {
    static Setter<T> Prepare(const nlohmann::json& json, LoadContext& ctx) {
        const std::optional<std::int64_t> value = detail::ReadInteger(json, ctx);
        if (!value) return nullptr;
        return detail::Constant(static_cast<T>(static_cast<int>(*value)));
    }
};

template <>
struct FieldCodec<float> : detail::CopiedByValue {
    static Setter<float> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<std::string> : detail::CopiedByValue {
    static Setter<std::string> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec2> : detail::CopiedByValue {
    static Setter<Vec2> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> : detail::CopiedByValue {
    static Setter<Vec3> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<Quat> : detail::CopiedByValue {
    static Setter<Quat> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<Color> : detail::CopiedByValue {
    static Setter<Color> Prepare(const nlohmann::json& json, LoadContext& ctx);
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static Setter<Ref<SceneObject>> Prepare(const nlohmann::json& json, LoadContext& ctx);
    static Setter<Ref<SceneObject>> Copy(const Ref<SceneObject>& value, CopyContext& ctx);
};

template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Setter<Ref<T>> Prepare(const nlohmann::json& json, LoadContext& ctx) {
        const int id = detail::ReadObjectId(json, ctx);
        if (id == -2) return nullptr;
        return Resolve(id, ctx.file + " " + ctx.where);
    }
    // The component of the copy's object; an object carrying two of T gets its first.
    static Setter<Ref<T>> Copy(const Ref<T>& value, CopyContext& ctx) {
        const T* component = value.get();
        return Resolve(ctx.IdOf(component ? &component->sceneObject() : nullptr), "copied reference");
    }

private:
    static Setter<Ref<T>> Resolve(int id, std::string where) {
        return [id, where = std::move(where)](Ref<T>& out, const ObjectMap& objects) {
            out = nullptr;
            if (id < 0) return;
            SceneObject* object = objects.Get(id);
            T* component = object ? object->GetComponent<T>() : nullptr;
            if (!component) Log::Error(where, ": object ", id, " has no component of the referenced type");
            out = component;
        };
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static Setter<std::vector<T>> Prepare(const nlohmann::json& json, LoadContext& ctx) {
        const std::optional<std::vector<const nlohmann::json*>> elements = detail::ReadArray(json, ctx);
        if (!elements) return nullptr;
        std::vector<Setter<T>> items;
        const std::string where = ctx.where;
        for (std::size_t i = 0; i < elements->size(); ++i) {
            ctx.where = where + "/" + std::to_string(i);
            Setter<T> item = FieldCodec<T>::Prepare(*(*elements)[i], ctx);
            if (!item) return nullptr;
            items.push_back(std::move(item));
        }
        ctx.where = where;
        return Apply(std::move(items));
    }
    static Setter<std::vector<T>> Copy(const std::vector<T>& values, CopyContext& ctx) {
        std::vector<Setter<T>> items;
        items.reserve(values.size());
        for (const T& value : values) items.push_back(FieldCodec<T>::Copy(value, ctx));
        return Apply(std::move(items));
    }

private:
    static Setter<std::vector<T>> Apply(std::vector<Setter<T>> items) {
        return [items = std::move(items)](std::vector<T>& out, const ObjectMap& objects) {
            out.assign(items.size(), T{});
            for (std::size_t i = 0; i < items.size(); ++i) items[i](out[i], objects);
        };
    }
};

}  // namespace orv
