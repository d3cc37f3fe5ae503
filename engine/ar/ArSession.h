#pragma once
// The world's AR session: it runs camera reads and tracking off the main thread (through a
// TrackingFeed) and, at each frame's AR step, takes the newest result and delivers it:
//  - a target that became found: every ImageTarget with its name is marked tracked and gets
//    OnFound(); one that became lost: marked untracked, OnLost(). Handlers are looked up on
//    every live object, inactive ones included, in creation order. A handler made while its
//    target is tracked gets OnFound() at the next AR step, so a print already in view when
//    its content loads is found without any change of tracking;
//  - while a target is tracked, the AR camera is placed from its pose (CameraPlacement.h)
//    relative to the first ImageTarget of that name (or the world origin without one), and its
//    vertical field of view is set from the frame's intrinsics. With several targets tracked,
//    the first in database order places the camera.
// A result is delivered once; the main thread never waits for the camera or the tracker.
// The AR camera is the configured object, or else the first active Camera that shows the
// camera image.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ar/TargetDatabase.h"
#include "engine/ar/TrackingFeed.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace orv {

class CameraSource;
class ImageTarget;
class SceneObject;
class Tracker;

class ArSession : public WorldSystem {
public:
    explicit ArSession(World& world);
    ~ArSession() override;  // stops the feed; calls no hooks (the objects are gone by then)

    TargetDatabase& database() { return database_; }

    // Hands the database's targets to `tracker` and starts reading `camera` on a thread.
    // Replaces a running feed (as Stop does). False (logged) when the camera is not open.
    bool Start(std::unique_ptr<CameraSource> camera, std::unique_ptr<Tracker> tracker);
    // Starts with a feed whose tracker already holds its targets (a backend's own worker).
    void Start(std::unique_ptr<TrackingFeed> feed);
    // Ends tracking; every tracked target is reported lost at once.
    void Stop();
    bool running() const { return feed_ != nullptr; }

    // The picture is made up (the synthetic camera), not filmed: the app tells the user so.
    void SetSimulatedCamera(bool simulated) { simulatedCamera_ = simulated; }
    bool simulatedCamera() const { return simulatedCamera_; }

    void SetArCamera(SceneObject* object) { arCamera_ = object; }
    SceneObject* arCamera() const;

    // The newest delivered frame and its result (for the camera background), or null.
    const std::shared_ptr<const TrackedFrame>& latest() const { return delivered_; }
    bool IsTracked(std::string_view target) const;

private:
    struct TargetState {
        bool tracked = false;
        TargetPose pose;
    };

    void Deliver();
    // Calls OnFound or OnLost on each handler whose last heard state differs from its target's.
    void Tell();
    void PlaceCamera(const std::string& target, const TargetPose& pose, const CameraFrame& frame);

    World& world_;
    TargetDatabase database_;
    std::unique_ptr<TrackingFeed> feed_;
    std::shared_ptr<const TrackedFrame> delivered_;
    std::map<std::string, TargetState, std::less<>> targets_;
    Ref<SceneObject> arCamera_;
    bool simulatedCamera_ = false;
};

}  // namespace orv
