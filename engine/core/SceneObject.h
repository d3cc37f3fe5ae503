#pragma once
// A node of the scene graph: a name, an own active flag, a layer (0..31), a Transform and an
// ordered list of components. Objects are created and destroyed through their World.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/event/Value.h"

namespace orv {

class World;
struct TypeInfo;

enum class MessageReceiver { Optional, Required };

class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; anything else is logged and ignored
    int scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Awake, OnEnable and OnDisable run on this object and its descendants whose
    // active-in-hierarchy state changes. Deactivation stops their routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), TypeOf<T>());
        return ref;
    }
    // Adds a component of a registered type; nullptr (logged) for an unknown type.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        return found;
    }
    // Depth-first over this object and its descendants; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_.children())
            if (T* found = child->sceneObject().template GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method registered under `method` on every component of this object that has
    // one. With MessageReceiver::Required, finding none is a logged error. Returns whether
    // any component received it.
    bool SendMessage(std::string_view method, const Value& argument = {},
                     MessageReceiver receiver = MessageReceiver::Optional);

    bool destroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Component;
    friend class SceneManager;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Transform* child : transform_.children())
            child->sceneObject().CollectInChildren(found, includeInactive);
    }
    template <typename T>
    static const TypeInfo* TypeOf();
    void Attach(std::unique_ptr<Component> component, const TypeInfo* type);

    World& world_;
    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // cached; the World updates it on every activation change
    int layer_ = 0;
    int scene_ = 0;
    bool destroyed_ = false;  // marked for removal at the end of the frame
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace orv

#include "engine/event/TypeRegistry.h"

template <typename T>
const orv::TypeInfo* orv::SceneObject::TypeOf() {
    return TypeRegistry::Get().Find(typeid(T));
}
