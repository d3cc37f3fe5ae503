/*
 * Turns a binding, read from JSON or taken from a live one, into a setter, and later carries out
 * the calls. Prepare and Copy both reduce the target to an id and hand it to BindingTo, whose
 * setter looks the object up once the object map exists. When a control fires, InvokeAll walks its
 * list and Invoke sends each message.
 */
#include "engine/event/Binding.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"

namespace orv {
namespace {

bool ReadArgument(const nlohmann::json& json, Value& out, LoadContext& ctx) {
    // Integers are tested before numbers in general, so 3 stays an int while 3.0 becomes a float.
    if (json.is_boolean()) out = json.get<bool>();
    else if (json.is_number_integer()) out = json.get<int>();
    else if (json.is_number() && std::isfinite(json.get<double>())) out = json.get<float>();
    else if (json.is_string()) out = json.get<std::string>();
    else return ctx.Fail("a binding argument is an int, a float, a bool or a string");
    return true;
}

Setter<Binding> BindingTo(int target, std::string method, Value argument) {
    return [target, method = std::move(method), argument = std::move(argument)](Binding& out, const ObjectMap& objects) {
        out.target = target < 0 ? nullptr : objects.Get(target);
        out.method = method;
        out.argument = argument;
    };
}

}  // namespace

void Binding::Invoke(const Value& dynamic) const {
    SceneObject* object = target.get();
    if (!object) {
        Log::Error("UI binding '", method, "': the target object is missing or destroyed");
        return;
    }
    object->SendMessage(method, KindOf(argument) == ValueKind::None ? dynamic : argument,
                        MessageReceiver::Required);
}

void InvokeAll(const std::vector<Binding>& bindings, const Value& dynamic) {
    // Lists running on this thread, innermost last. A call that leads back to one of them (a
    // button clicking itself, two buttons clicking each other) would recurse without end.
    thread_local std::vector<const std::vector<Binding>*> running;
    if (bindings.empty()) return;
    // Lists are told apart by address, not content. If list A leads to B and B back to A,
    // `running` holds A and B when A is found again.
    if (std::find(running.begin(), running.end(), &bindings) != running.end()) {
        const Binding& first = bindings.front();
        Log::Error("UI bindings loop: a call leads back to the bindings that made it (first '", first.method,
                   "' on '", first.target ? first.target->name() : std::string("?"), "'); not called again");
        return;
    }
    running.push_back(&bindings);
    // By index: a call may change the control's own list.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        // Copied because the call may resize the list and leave a reference dangling.
        const Binding binding = bindings[i];
        binding.Invoke(dynamic);
    }
    running.pop_back();
}

Setter<Binding> FieldCodec<Binding>::Prepare(const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_object()) return ctx.Fail("a binding is an object {\"target\", \"method\", \"argument\"}"), nullptr;
    // A misspelt optional key such as "arg" fails here instead of being dropped silently.
    for (const auto& [key, value] : json.items())
        if (key != "target" && key != "method" && key != "argument")
            return ctx.Fail("unknown binding key '" + key + "'"), nullptr;
    // Must precede the lookups below, since operator[] on a const object requires the key to
    // exist.
    if (!json.contains("target") || !json.contains("method"))
        return ctx.Fail("a binding needs a \"target\" and a \"method\""), nullptr;
    const int id = detail::ReadObjectId(json["target"], ctx);
    // Only -2 is an error; -1, from a null target, goes on and yields a binding that logs an error
    // when invoked.
    if (id == -2) return nullptr;
    if (!json["method"].is_string() || json["method"].get<std::string>().empty())
        return ctx.Fail("a binding's \"method\" is a method name"), nullptr;
    Value argument;
    if (json.contains("argument") && !ReadArgument(json["argument"], argument, ctx)) return nullptr;
    return BindingTo(id, json["method"].get<std::string>(), argument);
}

Setter<Binding> FieldCodec<Binding>::Copy(const Binding& value, CopyContext& ctx) {
    return BindingTo(ctx.IdOf(value.target.get()), value.method, value.argument);
}

}  // namespace orv
