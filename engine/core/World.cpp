/*
 * Runs the frame loop and takes scene objects from creation through activation to removal. An
 * activity change first updates the cached flags of a whole subtree and then calls the components,
 * whose own flags keep Awake, Start and the OnEnable/OnDisable pairs from repeating. Destroy only
 * marks and queues; the memory goes at the end of Step, or at once through DestroyNow. Callbacks
 * can add, disable or destroy things, so the passes over components_ go by index and recheck
 * state, and a removed component leaves a null there until the frame ends.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

// The worlds of this thread that exist, in the order they were made.
std::vector<World*>& LivingWorlds() {
    // Each thread has its own list, so a world has to be destroyed on the thread that made it to
    // be taken off again.
    thread_local std::vector<World*> worlds;
    return worlds;
}

}  // namespace

World* World::Latest() {
    const std::vector<World*>& worlds = LivingWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

// The later initialisers read options_, because the parameter has been moved from. SceneManager
// receives the world before the object lists are constructed, so its constructor must not use
// them.
World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      resources_(std::make_unique<Resources>(options_.contentRoot)),
      preferences_(std::make_unique<PreferenceStore>(options_.preferencesFile)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    LivingWorlds().push_back(this);
}

World::~World() {
    scenes_.reset();  // joins a load still parsing
    std::vector<SceneObject*> roots;
    // Copied because Teardown detaches each root and so shrinks roots_.
    for (Transform* root : roots_) roots.push_back(&root->sceneObject());
    Teardown(roots);
    // Taken off last, so Latest() can still return this world while OnDisable and OnDestroy run.
    std::erase(LivingWorlds(), this);
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.scene_ = buildingScene_ >= 0 ? buildingScene_ : currentScene_;
    objects_.push_back(std::move(object));
    // Linked directly rather than through SetParent, as there is no earlier placement to keep and
    // no old list to leave.
    ref.transform_.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&ref.transform_);
    // During a build the flag stays false until ActivateBuilt. Otherwise it is set here and
    // `changed` is dropped, since components added later get their calls from OnComponentAdded.
    if (buildingScene_ < 0) {
        ref.activeInHierarchy_ = false;
        std::vector<SceneObject*> changed;
        RefreshActivity(ref, !parent || parent->sceneObject().activeInHierarchy(), changed);
    }
    return ref;
}

void World::OnComponentAdded(Component& component) {
    components_.push_back(&component);
    // A component on an inactive object is only listed here; Enable wakes it once the object
    // becomes active.
    if (buildingScene_ >= 0 || !component.object_->activeInHierarchy()) return;
    component.awoken_ = true;
    component.Awake();
    // Checked again because Awake may have disabled the component, deactivated the object or
    // already brought about OnEnable.
    if (component.enabled_ && component.object_->activeInHierarchy() && !component.enableNotified_) {
        component.enableNotified_ = true;
        component.OnEnable();
    }
}

// enableNotified_ records which call the component heard last, so setting the same state twice
// calls nothing. While the object is inactive nothing is sent, and Enable reads enabled_ later.
void World::OnComponentEnabledChanged(Component& component) {
    if (!component.object_->activeInHierarchy() || component.destroyed_) return;
    if (component.enabled_ && !component.enableNotified_) {
        component.enableNotified_ = true;
        component.OnEnable();
    } else if (!component.enabled_ && component.enableNotified_) {
        component.enableNotified_ = false;
        component.OnDisable();
    }
}

// Changes flags only, so the subtree is consistent before the first callback. An object whose own
// flag is on still comes out inactive below an inactive parent, and a destroyed one counts as
// inactive.
void World::RefreshActivity(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed) {
    const bool active = parentActive && object.active_ && !object.destroyed_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        changed.push_back(&object);
    }
    for (Transform* child : object.transform_.children_) RefreshActivity(child->sceneObject(), active, changed);
}

void World::OnHierarchyActivityChanged(SceneObject& object) {
    if (buildingScene_ >= 0) return;  // lifecycle runs when the build is activated
    Transform* parent = object.transform_.parent_;
    std::vector<SceneObject*> changed;
    RefreshActivity(object, !parent || parent->sceneObject().activeInHierarchy_, changed);
    // Parents come before children in `changed`; callbacks may change activity again, so each
    // object is checked once more before its components hear of it.
    for (SceneObject* o : changed) {
        // The state now decides, not the one when it was collected. If a callback has already
        // switched the object back, the enableNotified_ checks stop a second call.
        if (o->activeInHierarchy_) Enable(*o);
        else Disable(*o);
    }
}

void World::Enable(SceneObject& object) {
    // The size is read on each turn, so components added by a callback are reached too.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        // Awake runs once, even for a disabled component; only OnEnable depends on enabled_.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enableNotified_ && object.activeInHierarchy_) {
            c.enableNotified_ = true;
            c.OnEnable();
        }
    }
}

void World::Disable(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.OnDisable();
        }
        // Done after OnDisable so that a routine started there stops too, and also for components
        // that were never enabled.
        routines_.StopAll(c);
    }
}

// The scene number must be 0 or more, because -1 means that no build is running.
void World::BeginBuild(int scene) { buildingScene_ = scene; }

void World::ActivateBuilt(const std::vector<SceneObject*>& roots) {
    // Ended before any callback, so that objects and components made in Awake get the normal
    // lifecycle.
    buildingScene_ = -1;
    std::vector<SceneObject*> changed;
    // The flags of all roots are set before the first Awake, which can therefore find objects
    // under the other roots.
    for (SceneObject* root : roots) {
        Transform* parent = root->transform_.parent_;
        RefreshActivity(*root, !parent || parent->sceneObject().activeInHierarchy_, changed);
    }
    for (SceneObject* o : changed)
        if (o->activeInHierarchy_) Enable(*o);
}

void World::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    // Descendants are marked as well, so a later Destroy on one of them returns early and it goes
    // with this object.
    MarkDestroyed(object);
    pendingDestroy_.push_back(&object);
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    // Written as a negation so that a NaN delay, like zero or a negative one, means this frame.
    if (!(delaySeconds > 0)) return Destroy(object);
    delayedDestroy_.emplace_back(time_.time + delaySeconds, &object);
}

void World::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.components_) {
        c->destroyed_ = true;
        routines_.StopAll(*c);
    }
    for (Transform* child : object.transform_.children_) MarkDestroyed(child->sceneObject());
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    routines_.StopAll(component);
    pendingComponentDestroy_.push_back(&component);
}

void World::Teardown(const std::vector<SceneObject*>& roots) {
    // Collect each subtree in pre-order, then call OnDisable and OnDestroy and free it.
    std::vector<SceneObject*> doomed;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        doomed.push_back(&o);
        for (Transform* child : o.transform_.children_) collect(child->sceneObject());
    };
    for (SceneObject* root : roots) collect(*root);
    // OnDisable runs for the whole set before the first OnDestroy, and nothing is freed until both
    // passes are done, so callbacks can still reach the other doomed objects. With destroyed_ set
    // first, a Destroy call on an object already visited returns early.
    for (SceneObject* o : doomed) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
            routines_.StopAll(*c);
        }
    }
    for (SceneObject* o : doomed)
        for (auto& c : o->components_) {
            // A component that never woke gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
            routines_.StopAll(*c);  // OnDestroy may have started one
        }
    for (SceneObject* root : roots) root->transform_.DetachFromParent();
    std::vector<Component*> dead;
    for (SceneObject* o : doomed)
        for (auto& c : o->components_) dead.push_back(c.get());
    // Sorted for the binary searches below. This loses the pre-order, so it has to follow the
    // callback passes.
    std::sort(dead.begin(), dead.end());
    std::sort(doomed.begin(), doomed.end());
    // Nulled rather than erased, so that indices stay valid for a pass over components_ that is
    // still running.
    std::replace_if(components_.begin(), components_.end(),
                    [&](Component* c) { return std::binary_search(dead.begin(), dead.end(), c); }, nullptr);
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) {
        return std::binary_search(doomed.begin(), doomed.end(), o.get());
    });
}

void World::DestroyNow(const std::vector<SceneObject*>& objects) {
    // Only the topmost of the given objects are roots of what goes.
    std::vector<SceneObject*> roots;
    // Given A, its child B and an unrelated C, the roots are A and C. Without the check B would be
    // collected twice, once through A, and get OnDestroy twice.
    for (SceneObject* o : objects) {
        bool covered = false;
        for (Transform* p = o->transform_.parent_; p && !covered; p = p->parent_)
            covered = std::find(objects.begin(), objects.end(), &p->sceneObject()) != objects.end();
        if (!covered) roots.push_back(o);
    }
    // Objects removed here must leave the queue, or RemoveDestroyed would later use freed
    // pointers.
    std::erase_if(pendingDestroy_, [&](SceneObject* p) { return std::find(objects.begin(), objects.end(), p) != objects.end(); });
    Teardown(roots);
}

void World::RemoveDestroyed() {
    // Objects already gone are dropped, and due ones are queued by Destroy in time for the loop
    // below, so they go this frame. The small tolerance absorbs rounding in the summed clock.
    std::erase_if(delayedDestroy_, [this](const std::pair<double, Ref<SceneObject>>& entry) {
        if (!entry.second) return true;
        if (entry.first > time_.time + 1e-6) return false;
        Destroy(*entry.second);
        return true;
    });
    // Components go before objects, as freeing an owner first would leave their queued pointers
    // dangling. Swapping the queue out lets callbacks queue more, which the next round takes.
    while (!pendingComponentDestroy_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingComponentDestroy_);
        for (Component* c : components) {
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
            routines_.StopAll(*c);
            if (c->awoken_) c->OnDestroy();
            routines_.StopAll(*c);
            std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
            auto& list = c->object_->components_;
            std::erase_if(list, [&](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
        }
    }
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> objects;
        objects.swap(pendingDestroy_);
        DestroyNow(objects);
    }
    // Compacting shifts indices, so it waits until the frame's passes over components_ are over.
    std::erase(components_, nullptr);
}

int World::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void World::RemoveHook(int id) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

// Hooks of a phase run in the order they were added, including one added to the same phase during
// the pass.
void World::RunHooks(FramePhase phase) {
    // A hook may add hooks (a system made on first use) and so move the list: call a copy.
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) std::function<void()>(hooks_[i].call)();
}

template <typename Call>
void World::ForEachLive(Call call) {
    // Index loop: components added during the pass are reached next frame (they must start first).
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The conditions are read just before each call, so a component that an earlier one
        // disabled or destroyed is skipped in the same pass.
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) call(*c);
    }
}

void World::RunStarts() {
    // Unlike ForEachLive, this rereads the size, so components added by a Start are started in the
    // same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::SetFixedStep(float seconds) {
    // The negated comparison rejects NaN, and isfinite rejects infinity.
    if (!(seconds >= Time::kMinimumFixedDeltaTime) || !std::isfinite(seconds)) {
        Log::Error("World.SetFixedStep: the fixed step must be at least ", Time::kMinimumFixedDeltaTime,
                   " s, not ", seconds);
        return;
    }
    time_.fixedDeltaTime = seconds;
}

void World::RunFixedSteps() {
    // Inside a fixed step the frame clock reads the step's time, so both clocks agree there;
    // between steps the fixed clock trails the frame clock by less than one step.
    const auto stepTime = [this](std::int64_t steps) { return fixedOrigin_ + static_cast<double>(steps) * fixedLength_; };
    // Exact comparison works because fixedTime is assigned from this same expression. The first
    // frame always enters, since fixedLength_ starts at 0.
    if (time_.fixedDeltaTime != fixedLength_ || time_.fixedTime != stepTime(fixedSteps_)) {  // changed from outside
        fixedOrigin_ = time_.fixedTime;
        fixedSteps_ = 0;
        fixedLength_ = std::max(time_.fixedDeltaTime, Time::kMinimumFixedDeltaTime);
    }
    constexpr double kEpsilon = 1e-6;
    const double frameTime = time_.time;
    // With a 0.02 s step and a first frame of 0.05 s, steps run at 0.02 and 0.04; the one at 0.06
    // waits for a later frame. A length changed inside a step applies from the next frame, as the
    // loop uses fixedLength_.
    for (int steps = 0; stepTime(fixedSteps_ + 1) <= frameTime + kEpsilon; ++steps) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            // Far behind (the clock was moved): the missed steps are dropped, not run.
            fixedSteps_ = static_cast<std::int64_t>(std::floor((frameTime + kEpsilon - fixedOrigin_) / fixedLength_));
            time_.fixedTime = stepTime(fixedSteps_);
            Log::Warning("World: the fixed steps fell more than ", Time::kMaxFixedStepsPerFrame,
                         " behind the frame clock; the missed steps are skipped");
            break;
        }
        time_.fixedTime = stepTime(++fixedSteps_);
        time_.time = time_.fixedTime;
        input_.BeginFixedStep();
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        RunHooks(FramePhase::Fixed);
        input_.EndFixedStep();
    }
    // Restored because each step overwrote the frame clock.
    time_.time = frameTime;
}

void World::Step(float dt) {
    // 1. Time and scene loads.
    time_.deltaTime = std::clamp(dt, 0.0f, time_.maximumDeltaTime);
    // A negative dt counts as 0 and a long one is cut: with the default maximum, 2 s advances the
    // clock by a third of a second.
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // Set before scene loads and Start, so that routines begun there see this frame's time and
    // number.
    routines_.SetClock({time_.time, time_.frameCount, false});
    scenes_->ProcessPending();

    // 2. Start.
    RunStarts();

    // 3. Fixed steps.
    RunFixedSteps();

    // 4. Input.
    input_.Latch(time_.frameCount, time_.time);
    // Only sets a flag; the rest of the frame still runs.
    if (input_.quitRequested()) quitRequested_ = true;
    RunHooks(FramePhase::Input);

    // 5. AR results.
    RunHooks(FramePhase::Ar);

    // 6-8. Update, routines, LateUpdate.
    ForEachLive([](Component& c) { c.Update(); });
    routines_.ResumeTimed();
    ForEachLive([](Component& c) { c.LateUpdate(); });

    // 9. Render.
    RunHooks(FramePhase::Render);

    // 10. End-of-frame routines.
    routines_.SetClock({time_.time, time_.frameCount, true});
    routines_.ResumeEndOfFrame();

    // 11. Destroyed objects go.
    RemoveDestroyed();
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->destroyed_ || !object->activeInHierarchy_ || object->name_ != first) continue;
        if (slash == std::string_view::npos) return object.get();
        if (object->transform_.parent_) continue;  // a path starts at a root
        // If the rest of the path fails or ends at an inactive object, the search goes on to the
        // next root of the same name. For "A/B", `first` is "A" and "B" is looked up below it.
        Transform* found = object->transform_.Find(nameOrPath.substr(slash + 1));
        if (found && found->sceneObject().activeInHierarchy_) return &found->sceneObject();
    }
    return nullptr;
}

}  // namespace orv
