#pragma once
// Registration of a component type. In the component's source file:
//
//   void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
//       type.Field("volume", &AudioSource::volume_).Field("loop", &AudioSource::loop_)
//           .Method("Play", &AudioSource::Play);
//   }
//
// and in its module's Register...Types(TypeRegistry&), which the program calls at start:
//
//   RegisterComponent<AudioSource>(registry, "AudioSource");

#include <memory>
#include <string>
#include <type_traits>

#include "engine/diag/Log.h"
#include "engine/event/FieldCodec.h"
#include "engine/event/TypeRegistry.h"

namespace orv {

namespace detail {
// References and const are stripped first, so a `const std::string&` parameter counts as String.
// Another type stops the build.
template <typename A>
constexpr ValueKind KindFor() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>) return ValueKind::Int;
    else if constexpr (std::is_same_v<Plain, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<Plain, bool>) return ValueKind::Bool;
    else {
        static_assert(std::is_same_v<Plain, std::string>, "method arguments are int, float, bool or string");
        return ValueKind::String;
    }
}
}  // namespace detail

template <typename T>
class TypeBuilder {
public:
    // Keeps a reference, so `info` must outlive the builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced apart from T because a pointer to an inherited member names the base class that
    // declares it.
    template <typename C, typename M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({std::move(name), [member](const nlohmann::json& json, LoadContext& ctx) -> FieldApply {
                                    Setter<M> set = FieldCodec<M>::Prepare(json, ctx);
                                    // Checked before Apply, which would wrap an empty setter in a
                                    // function that is not null and so hide the failure.
                                    if (!set) return nullptr;
                                    return Apply(member, std::move(set));
                                },
                                [member](const Component& c, CopyContext& ctx) -> FieldApply {
                                    // The value is read now, when the copy is prepared, not when
                                    // the returned function runs.
                                    return Apply(member, FieldCodec<M>::Copy(static_cast<const T&>(c).*member, ctx));
                                }});
        return *this;
    }

    // See TypeInfo::templatesMadeOnWake.
    TypeBuilder& MakesOnWake(std::string templatePath) {
        info_.templatesMadeOnWake.push_back(std::move(templatePath));
        return *this;
    }

    template <typename C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        // The kind None makes TypeRegistry::Invoke accept whatever argument is given, and the
        // function ignores it.
        info_.methods.push_back({std::move(name), ValueKind::None,
                                 [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <typename C, typename A>
    TypeBuilder& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        // std::get throws when the value holds another type. TypeRegistry::Invoke matches or
        // converts the argument before it calls this.
        info_.methods.push_back({std::move(name), detail::KindFor<A>(), [method](Component& c, const Value& v) {
                                     (static_cast<T&>(c).*method)(std::get<Plain>(v));
                                 }});
        return *this;
    }

private:
    template <typename C, typename M>
    static FieldApply Apply(M C::*member, Setter<M> set) {
        return [member, set = std::move(set)](Component& c, const ObjectMap& objects) {
            set(static_cast<T&>(c).*member, objects);
        };
    }

    TypeInfo& info_;
};

template <typename T>
bool RegisterComponent(TypeRegistry& registry, const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.create = [] { return std::make_unique<T>(); };
    TypeBuilder<T> builder(info);
    // Reflect is optional: a type without a callable one is registered with no fields or methods.
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return registry.Add(std::move(info));
}

}  // namespace orv
