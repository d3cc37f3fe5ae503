#pragma once
// The one registry of component types. Each type registers once (see Reflect.h) its name, a
// factory, its fields (read from scene files) and its methods (called by named messages and
// by UI bindings with at most one argument). Scene loading, messages and bindings all look
// types and members up here, so no other code switches over names.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/event/Value.h"

namespace orv {

class Component;
class SceneObject;
class Resources;

// Objects of the file being instantiated, by their id in the file.
struct ObjectMap {
    std::unordered_map<int, SceneObject*> byId;
    SceneObject* Get(int id) const {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
};

// What a field reader may consult while a file is parsed (on the loading thread).
struct LoadContext {
    std::string file;                                          // content path of the file
    std::string where;                                         // position in it, as a JSON pointer
    Resources* resources = nullptr;                            // for fields that name assets
    const std::unordered_map<int, std::vector<std::string>>* componentsById = nullptr;
    std::string error;                                         // first failure; empty while fine

    bool Fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }
};

// What a field copier consults while a live subtree is copied into a Template (World::Clone).
// Objects of the subtree have their ids already; any other object a field names gets the next
// free id and is kept in `outside`, so the copy refers to the original object itself.
struct CopyContext {
    std::unordered_map<const SceneObject*, int> ids;
    std::unordered_map<int, SceneObject*> outside;
    int nextId = 0;

    int IdOf(const SceneObject* object);  // -1 for none
};

// A field value read and checked at parse time, applied to a new component at activation.
using FieldApply = std::function<void(Component&, const ObjectMap&)>;

struct FieldInfo {
    std::string name;
    std::function<FieldApply(const nlohmann::json&, LoadContext&)> prepare;  // empty result: ctx.error says why
    // The field's value on a live component, as a setter for a copy of it (references by id).
    std::function<FieldApply(const Component&, CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    ValueKind argument = ValueKind::None;
    std::function<void(Component&, const Value&)> invoke;  // the argument already has the right kind
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Resource templates (Resources::Load paths) that an instance places as it wakes: a scene
    // or template file holding the type loads them while it is read, so waking does not parse.
    std::vector<std::string> templatesMadeOnWake;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    bool Add(TypeInfo info);  // a second registration of a name is a programming error (logged)
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

    // Calls `method` on `component` with `argument` converted to the method's argument kind
    // (an int widens to a float; a method without an argument ignores one). Returns false and
    // logs when the component has no such method or the argument does not fit.
    static bool Invoke(Component& component, const MethodInfo& method, const Value& argument);

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace orv
