#include "engine/event/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/diag/Log.h"

namespace orv {

// emplace adds nothing for an object that already has an id, so repeated calls agree. A new object
// is also recorded in `outside` under its id. With nextId at 7, the first unknown object gets 7,
// the next 8, and asking for the first again gives 7. Null is -1, which the setters read as no
// object.
int CopyContext::IdOf(const SceneObject* object) {
    if (!object) return -1;
    const auto [it, added] = ids.emplace(object, nextId);
    if (added) outside[nextId++] = const_cast<SceneObject*>(object);
    return it->second;
}

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "nothing";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Bool: return "bool";
        case ValueKind::String: return "string";
    }
    return "?";
}

std::string ToString(const Value& value) {
    switch (KindOf(value)) {
        case ValueKind::None: return "";
        case ValueKind::Int: return std::to_string(std::get<int>(value));
        // std::to_string writes six decimals, so 0.5 becomes "0.500000".
        case ValueKind::Float: return std::to_string(std::get<float>(value));
        case ValueKind::Bool: return std::get<bool>(value) ? "true" : "false";
        case ValueKind::String: return std::get<std::string>(value);
    }
    return "";
}

// The first match wins. The pointer leads into the vector, so adding a field may invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == field; });
    return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    const auto it =
        std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == method; });
    return it == methods.end() ? nullptr : &*it;
}

// Created on the first call, so it is ready whenever registration starts.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::Add(TypeInfo info) {
    if (byName_.count(info.name)) {
        Log::Error("TypeRegistry: the component type '", info.name, "' is registered twice");
        return false;
    }
    // Held on the heap so that its address stays the same while the tables grow; both tables and
    // the callers of Find rely on that.
    auto stored = std::make_unique<TypeInfo>(std::move(info));
    byType_[stored->type] = stored.get();
    // Comes last because it empties `stored`, which the type table's line still reads.
    byName_[stored->name] = std::move(stored);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool TypeRegistry::Invoke(Component& component, const MethodInfo& method, const Value& argument) {
    const ValueKind given = KindOf(argument);
    // A method without a parameter runs whatever it is given, so a control that passes a value can
    // call it too.
    if (method.argument == ValueKind::None || given == method.argument) {
        method.invoke(component, method.argument == ValueKind::None ? Value{} : argument);
        return true;
    }
    // A whole number in a scene file is read as an int, so 1 must also suit a float method. The
    // reverse is refused: 1.5 never reaches an int method.
    if (method.argument == ValueKind::Float && given == ValueKind::Int) {
        method.invoke(component, static_cast<float>(std::get<int>(argument)));
        return true;
    }
    Log::Error(component.typeName(), ".", method.name, " takes ", KindName(method.argument), ", not ",
               KindName(given), given == ValueKind::None ? "" : " '" + ToString(argument) + "'");
    return false;
}

}  // namespace orv
