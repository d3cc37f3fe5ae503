#include "engine/ar/ArSession.h"

#include <cmath>

#include "engine/ar/CameraPlacement.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/TrackingThread.h"
#include "engine/diag/Log.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"

namespace orv {
namespace {

// Every ImageTarget named `name` on a live object, active or not, in creation order.
std::vector<Ref<ImageTarget>> HandlersOf(World& world, std::string_view name) {
    std::vector<Ref<ImageTarget>> handlers;
    for (const auto& object : world.objects()) {
        if (object->destroyed()) continue;
        for (ImageTarget* handler : object->GetComponents<ImageTarget>())
            if (handler->targetName == name) handlers.emplace_back(handler);
    }
    return handlers;
}

}  // namespace

ArSession::ArSession(World& world) : world_(world) {
    // The hook is not removed: the session lives as long as its world.
    world_.AddHook(FramePhase::Ar, [this] { Deliver(); });
}

ArSession::~ArSession() { feed_.reset(); }

bool ArSession::Start(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker) {
    Stop();
    if (!camera || !tracker || !camera->IsOpen()) {
        Log::Error("AR: cannot start: ", !camera || !tracker ? std::string("a camera and a tracker are needed")
                                                             : "camera " + camera->Describe() + " is not open");
        return false;
    }
    for (const TargetDefinition& target : database_.Definitions(world_.resources())) tracker->AddTarget(target);
    tracker->FinishTargets();
    feed_ = std::make_unique<TrackingThread>(std::move(camera), std::move(tracker));
    return true;
}

void ArSession::Start(std::unique_ptr<TrackingFeed> feed) {
    Stop();
    feed_ = std::move(feed);
}

void ArSession::Stop() {
    feed_.reset();
    delivered_.reset();
    for (auto& [name, state] : targets_) state.tracked = false;
    Tell();
}

SceneObject* ArSession::arCamera() const {
    if (arCamera_) return arCamera_.get();
    for (Camera* camera : world_.FindComponents<Camera>())
        if (camera->showsCameraImage && camera->enabled()) return &camera->sceneObject();
    return nullptr;
}

bool ArSession::IsTracked(std::string_view target) const {
    const auto it = targets_.find(target);
    return it != targets_.end() && it->second.tracked;
}

void ArSession::Deliver() {
    if (!feed_) return;
    feed_->AtArStep();
    std::shared_ptr<const TrackedFrame> latest = feed_->Latest();
    if (latest && latest != delivered_) {
        delivered_ = latest;
        for (const TargetObservation& observation : latest->result.targets) {
            TargetState& state = targets_[observation.name];
            state.tracked = observation.found;
            state.pose = observation.pose;
        }
    }
    // Every handler hears the state it has not yet heard: a change of tracking, and also a
    // target that was already tracked when the handler was made (a scene loaded while the
    // camera holds still on the print).
    Tell();
    // Placed every frame, not only on a new result: a camera object made while the print is
    // tracked (its scene loaded later) lines up at once, even from a camera that holds still.
    if (!delivered_) return;
    for (const TargetObservation& observation : delivered_->result.targets)
        if (observation.found) {
            PlaceCamera(observation.name, observation.pose, delivered_->frame);
            break;
        }
}

void ArSession::Tell() {
    // Runs every frame over every object, so it allocates nothing per object.
    std::vector<Ref<ImageTarget>> handlers;
    for (const auto& object : world_.objects()) {
        if (object->destroyed()) continue;
        for (const auto& component : object->components())
            if (auto* handler = dynamic_cast<ImageTarget*>(component.get())) handlers.emplace_back(handler);
    }
    for (const Ref<ImageTarget>& handler : handlers) {
        if (!handler) continue;  // destroyed by an earlier handler's hook
        const auto it = targets_.find(handler->targetName);
        const bool tracked = it != targets_.end() && it->second.tracked;
        if (it != targets_.end()) handler->pose_ = it->second.pose;
        if (handler->tracked_ == tracked) continue;
        handler->tracked_ = tracked;
        if (tracked) handler->OnFound();
        else handler->OnLost();
        if (!handler) continue;  // its own hook destroyed it
        // A copy: a bound call may change or destroy the handler.
        const std::vector<Binding> calls = tracked ? handler->onFound : handler->onLost;
        InvokeAll(calls);
    }
}

void ArSession::PlaceCamera(const std::string& target, const TargetPose& pose, const CameraFrame& frame) {
    SceneObject* camera = arCamera();
    if (!camera) return;
    Vec3 anchorPosition{0, 0, 0};
    Quat anchorRotation = kIdentity;
    if (const auto handlers = HandlersOf(world_, target); !handlers.empty() && handlers.front()) {
        anchorPosition = handlers.front()->transform().position();
        anchorRotation = handlers.front()->transform().rotation();
    }
    const CameraPlacement placement = CameraPlacementFromPose(pose);
    camera->transform().SetPosition(anchorPosition + anchorRotation * placement.position);
    camera->transform().SetRotation(anchorRotation * placement.rotation);
    if (Camera* lens = camera->GetComponent<Camera>(); lens && frame.intrinsics.IsValid() && frame.height > 0)
        lens->fieldOfView = static_cast<float>(2.0 * std::atan(0.5 * frame.height / frame.intrinsics.fy)) * kRad2Deg;
}

}  // namespace orv
