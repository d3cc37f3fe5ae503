#pragma once
// A parsed scene or template file: its objects in pre-order (parents before children), with
// every field value already checked and ready to apply. Parsing may run on a worker thread;
// turning a Template into objects (World::Instantiate) runs on the main thread.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/TypeRegistry.h"
#include "engine/math/Vec.h"

namespace orv {

struct ComponentData {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldApply> fields;
};

struct ObjectData {
    int id = -1;      // id in the file, -1 when it has none
    int parent = -1;  // index into Template::objects, -1 for a root
    std::string name;
    bool active = true;
    int layer = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentData> components;
};

struct Template {
    std::string source;  // content path it came from
    std::vector<ObjectData> objects;
    // Objects outside the template that its references name, by id: a copy of a live subtree
    // (World::Clone) keeps its references to the rest of the world. Empty for files.
    std::unordered_map<int, Ref<SceneObject>> outside;
};

}  // namespace orv
