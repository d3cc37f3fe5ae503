// World::Clone: copies a live subtree into a Template through the type registry's field
// copiers, then instantiates it. Each component of the copy is created by its type's factory
// and given its field values, exactly as a scene file's component is, so nothing of the
// original's runtime state (mixer voices, routines, caches) is carried over.

#include "engine/core/Component.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"

namespace orv {
namespace {

// The subtree in pre-order (parents before children, children in their order), each object
// with the index of its parent in the list (-1 for the root).
void ListSubtree(const SceneObject& object, int parent, std::vector<std::pair<const SceneObject*, int>>& out) {
    const int index = static_cast<int>(out.size());
    out.emplace_back(&object, parent);
    for (const Transform* child : object.transform().children()) ListSubtree(child->sceneObject(), index, out);
}

ComponentData CopyComponent(const Component& component, const TypeInfo& type, CopyContext& ctx) {
    ComponentData data;
    data.type = &type;
    data.enabled = component.enabled();
    for (const FieldInfo& field : type.fields) data.fields.push_back(field.copy(component, ctx));
    return data;
}

}  // namespace

SceneObject* World::Clone(const SceneObject& original, Transform* parent, Placement placement) {
    std::vector<std::pair<const SceneObject*, int>> subtree;
    ListSubtree(original, -1, subtree);

    Template copy;
    copy.source = "copy of '" + original.name() + "'";
    CopyContext ctx;
    for (const auto& [object, index] : subtree) ctx.ids.emplace(object, ctx.nextId++);
    for (const auto& [object, parentIndex] : subtree) {
        ObjectData data;
        data.id = ctx.ids.at(object);
        data.parent = parentIndex;
        data.name = object->name();
        data.active = object->activeSelf();
        data.layer = object->layer();
        const Transform& transform = object->transform();
        const bool worldPlacement = placement == Placement::World && parentIndex < 0;
        data.position = worldPlacement ? transform.position() : transform.localPosition();
        data.rotation = worldPlacement ? transform.rotation() : transform.localRotation();
        data.scale = worldPlacement ? transform.lossyScale() : transform.localScale();
        for (const auto& component : object->components()) {
            if (!component->type()) {
                Log::Error("Clone '", original.name(), "': '", object->name(),
                           "' has a component of an unregistered type; the copy has none");
                continue;
            }
            data.components.push_back(CopyComponent(*component, *component->type(), ctx));
        }
        copy.objects.push_back(std::move(data));
    }
    for (const auto& [id, object] : ctx.outside) copy.outside[id] = object;
    return Instantiate(copy, parent, placement);
}

}  // namespace orv
