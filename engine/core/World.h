#pragma once
// The World owns every scene object and runs the frame loop. One Step(dt) is, in order:
//  1. time advances; pending scene loads take effect
//  2. Start on components that have not started
//  3. fixed steps of fixedDeltaTime: FixedUpdate, then the Fixed hooks (trigger contacts)
//  4. input is latched; the Input hooks route pointer presses
//  5. the Ar hooks deliver tracking results
//  6. Update          7. routines waiting for a frame or for seconds resume
//  8. LateUpdate      9. the Render hooks
// 10. routines waiting for the end of the frame resume
// 11. destroyed objects are removed (OnDisable, OnDestroy)
// Components are called in creation order. Everything runs on the calling thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"

namespace orv {

class PreferenceStore;
class Resources;
class SceneManager;
struct Template;

struct WorldOptions {
    std::filesystem::path contentRoot;      // run-time content folder (scenes, templates, assets)
    std::filesystem::path preferencesFile{};  // empty: preferences live in memory only
    std::uint32_t seed = 1;
};

enum class FramePhase { Fixed, Input, Ar, Render };

// A per-world service (physics, mixer, AR session, UI). Made on first use by
// World::system<T>(), as T(World&), and destroyed after every object of the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
};

class World;

// A controller's GetInstance() for callers outside every component: its instance in the
// latest world (see World::Latest).
template <typename T>
T* InstanceInLatestWorld();

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies a template with all its children under `parent` (nullptr: the root). Local: the
    // template's root placement is taken relative to the parent; World: as the world placement
    // (position, rotation, and scale as far as the parent's scale allows). Returns the first
    // root, or nullptr for an empty template.
    enum class Placement { Local, World };
    SceneObject* Instantiate(const Template& source, Transform* parent = nullptr,
                             Placement placement = Placement::Local);
    // Copies a live object with its children, their order, names, active flags, layers,
    // placements and every registered component with its field values, under `parent` as
    // Instantiate places a template: Local keeps the original's local placement, World its
    // world placement. The copy is built from the fields as scene loading builds objects, so no
    // runtime state (a playing sound, a routine) is shared. References to objects and
    // components inside the original subtree point at their copies; others stay as they are.
    // A component of an unregistered type is left out (logged).
    SceneObject* Clone(const SceneObject& original, Transform* parent = nullptr,
                       Placement placement = Placement::Local);
    // Takes effect at the end of the frame (step 11); the object and its descendants stop
    // receiving calls at once.
    void Destroy(SceneObject& object);
    // Destroys the object at the end of the first frame at least `delaySeconds` of frame time
    // from now (0: this frame). An object that is gone by then is skipped.
    void Destroy(SceneObject& object, float delaySeconds);
    void Destroy(Component& component);

    void Step(float dt);

    // The first active object with this name, or with this path of names from a root ("A/B").
    SceneObject* Find(std::string_view nameOrPath) const;
    template <typename T>
    T* FindComponent() const {
        for (const auto& object : objects_)
            if (!object->destroyed() && object->activeInHierarchy())
                if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& object : objects_)
            if (!object->destroyed() && object->activeInHierarchy())
                for (T* c : object->GetComponents<T>()) found.push_back(c);
        return found;
    }

    Time& time() { return time_; }
    // Length of the fixed physics step; a value below Time::kMinimumFixedDeltaTime (or not a
    // number) is logged and changes nothing.
    void SetFixedStep(float seconds);
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    PreferenceStore& preferences() { return *preferences_; }

    template <typename T>
    T& system() {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        auto& slot = systems_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <typename T>
    T* findSystem() const {
        const auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Controllers with one instance per world (a "static instance"), by type: a controller takes
    // its slot as it wakes, under its own type or an interface it implements. The slot reads
    // empty once the controller is destroyed, and each world has its own.
    template <typename T>
    void SetInstance(Component& instance) {
        instances_[std::type_index(typeid(T))] = &instance;
    }
    template <typename T>
    T* FindInstance() const {
        const auto it = instances_.find(std::type_index(typeid(T)));
        return it == instances_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    // The world made last on this thread that still exists, or nullptr: the world a caller
    // outside every component (a test, a tool) means when it asks for a controller's instance.
    static World* Latest();

    // Engine subsystems plug into the frame at their step. Returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<Transform*>& rootTransforms() { return roots_; }

    // Called by SceneObject, Component and Transform when something changes.
    void OnHierarchyActivityChanged(SceneObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

    // Used by the scene module: objects built while a file is instantiated get `scene` and
    // receive no lifecycle calls until ActivateBuilt runs.
    void BeginBuild(int scene);
    void ActivateBuilt(const std::vector<SceneObject*>& roots);
    int buildingScene() const { return buildingScene_; }
    void SetActiveScene(int scene) { currentScene_ = scene; }
    int activeScene() const { return currentScene_; }
    // Removes objects at once, with OnDisable and OnDestroy (single-mode scene loads).
    void DestroyNow(const std::vector<SceneObject*>& objects);

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> call;
    };

    void RunHooks(FramePhase phase);
    template <typename Call>
    void ForEachLive(Call call);
    void RunStarts();
    void RunFixedSteps();
    void Enable(SceneObject& object);
    void Disable(SceneObject& object);
    void RefreshActivity(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed);
    void MarkDestroyed(SceneObject& object);
    void RemoveDestroyed();
    void Teardown(const std::vector<SceneObject*>& roots);

    // Declared first so they are destroyed last, after the objects that use them.
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, Ref<Component>> instances_;
    WorldOptions options_;
    Time time_;
    Input input_;
    Screen screen_;
    Random random_;
    RoutineScheduler routines_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<SceneManager> scenes_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;                 // creation order; nullptr once removed
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<std::pair<double, Ref<SceneObject>>> delayedDestroy_;  // (due time, object)
    // The fixed clock is fixedOrigin_ + fixedSteps_ * fixedLength_, counted rather than summed,
    // and starts a new count when the step length changes.
    double fixedOrigin_ = 0.0;
    std::int64_t fixedSteps_ = 0;
    float fixedLength_ = 0.0f;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    int buildingScene_ = -1;  // >= 0 while a file is being instantiated
    int currentScene_ = 0;
    bool quitRequested_ = false;
};

template <typename T>
T* InstanceInLatestWorld() {
    World* world = World::Latest();
    return world ? world->FindInstance<T>() : nullptr;
}

}  // namespace orv
