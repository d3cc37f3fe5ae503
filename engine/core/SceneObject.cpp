/*
 * Holds an object's own state and its components, telling the world when activity changes or a
 * component arrives. Components made by name and those built by World::Instantiate both go through
 * Attach, which links them to the object; SendMessage then uses their type information to find
 * receivers.
 */
#include "engine/core/SceneObject.h"

#include "engine/diag/Log.h"
#include "engine/core/World.h"

namespace orv {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // An out-of-range layer is refused, not clamped, and the old one stays.
    if (layer < 0 || layer > 31) {
        Log::Error("SceneObject '", name_, "': layer ", layer, " is outside 0..31");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    world_.OnHierarchyActivityChanged(*this);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) {
        Log::Error("SceneObject '", name_, "': no component type named '", typeName, "'");
        return nullptr;
    }
    std::unique_ptr<Component> component = type->create();
    // Ownership moves into Attach, but the component itself stays put, so this pointer remains
    // good to return.
    Component* raw = component.get();
    Attach(std::move(component), type);
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    component->object_ = this;
    component->type_ = type;
    Component& added = *component;
    // The links are set and the component stored before the world hears of it, so the world finds
    // it complete.
    components_.push_back(std::move(component));
    world_.OnComponentAdded(added);
}

bool SceneObject::SendMessage(std::string_view method, const Value& argument, MessageReceiver receiver) {
    bool received = false;
    // Index loop: a receiver may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component, not the list slot, so it survives the list growing during the
        // call. The size is read again each round, so components added by a receiver get the
        // message too.
        Component& component = *components_[i];
        if (component.destroyed_ || !component.type_) continue;
        if (const MethodInfo* info = component.type_->FindMethod(method)) {
            received = true;
            TypeRegistry::Invoke(component, *info, argument);
        }
    }
    if (!received && receiver == MessageReceiver::Required)
        Log::Error("SendMessage '", method, "' on '", name_, "' has no receiver");
    return received;
}

}  // namespace orv
