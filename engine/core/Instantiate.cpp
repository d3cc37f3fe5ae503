// World::Instantiate: turns a parsed Template into live objects. All objects and components
// are built and their fields applied (references resolve within the copy) before any of them
// hears Awake or OnEnable.

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"

namespace orv {

SceneObject* World::Instantiate(const Template& source, Transform* parent, Placement placement) {
    if (source.objects.empty()) {
        Log::Error("Instantiate: '", source.source, "' has no objects");
        return nullptr;
    }
    // Builds can nest: the value saved here is restored at the end, and a negative one means no
    // build was under way.
    const int previousBuild = buildingScene_;
    BeginBuild(parent ? parent->sceneObject().scene() : currentScene_);

    std::vector<SceneObject*> built;
    built.reserve(source.objects.size());
    std::vector<SceneObject*> roots;
    ObjectMap ids;
    // Outside objects are entered first; an object of the copy with the same id then replaces the
    // entry.
    for (const auto& [id, object] : source.outside) ids.byId[id] = object.get();
    for (const ObjectData& data : source.objects) {
        // The parent is looked up among the objects already built, so source.objects must list
        // each parent before its children.
        Transform* under = data.parent >= 0 ? &built[static_cast<std::size_t>(data.parent)]->transform() : parent;
        SceneObject& object = CreateObject(data.name, under);
        // Set directly rather than through SetActive, which would notify the world of an activity
        // change in the middle of the build.
        object.active_ = data.active;
        object.layer_ = data.layer;
        if (placement == Placement::World && data.parent < 0 && parent) {
            object.transform().SetPosition(data.position);
            object.transform().SetRotation(data.rotation);
            // Turns the wanted world scale into a local one: 6 under a parent scaled 2 becomes 3.
            // An axis where the parent's scale is 0 keeps the value undivided.
            const Vec3 above = parent->lossyScale();
            const auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            object.transform().SetLocalScale(
                {divide(data.scale.x, above.x), divide(data.scale.y, above.y), divide(data.scale.z, above.z)});
        } else {
            object.transform().SetLocalPosition(data.position);
            object.transform().SetLocalRotation(data.rotation);
            object.transform().SetLocalScale(data.scale);
        }
        if (data.id >= 0) ids.byId[data.id] = &object;
        if (data.parent < 0) roots.push_back(&object);
        built.push_back(&object);
    }
    // Every component exists before any field is applied, so references to components of
    // later objects resolve.
    std::vector<std::pair<Component*, const ComponentData*>> created;
    for (std::size_t i = 0; i < source.objects.size(); ++i) {
        for (const ComponentData& data : source.objects[i].components) {
            std::unique_ptr<Component> component = data.type->create();
            // Written before Attach, whose call to the world can then see the final value.
            // SetEnabled would not work yet, because it reaches the world through object_, still
            // null here.
            component->enabled_ = data.enabled;
            created.emplace_back(component.get(), &data);
            built[i]->Attach(std::move(component), data.type);
        }
    }
    for (const auto& [component, data] : created)
        for (const FieldApply& apply : data->fields) apply(*component, ids);
    buildingScene_ = previousBuild;
    // Hooks wait until fields are applied and the build state is restored. Within an outer build,
    // activation is skipped here.
    if (previousBuild < 0) ActivateBuilt(roots);
    return roots.front();
}

}  // namespace orv
