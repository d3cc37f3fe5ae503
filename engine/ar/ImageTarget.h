#pragma once
// Base of a component that reacts to a printed image: it names the target (as the target
// database and the tracker know it) and is told when tracking finds and loses it. The AR
// session calls the hooks on every ImageTarget with that name, on the main thread at the
// frame's AR step, also while the component's object is inactive: a handler may keep its
// content hidden and show it from OnFound.
//
// Scenes may bind calls to the two notifications as well ("onFound", "onLost": lists of
// bindings, see Binding.h), each with a fixed argument, e.g. the page's country number:
//   "onFound": [ { "target": 5, "method": "TargetFound", "argument": 7 } ]
// They run right after the hook of the same notification.
//
// The target's own placement: its picture lies in the X-Z plane of this object, centred on it,
// facing +Y, with the picture's right along +X and its top along +Z; one metre of print is one
// world unit. The session moves the AR camera so this object's content lines up with the print.

#include <string>
#include <vector>

#include "engine/ar/TrackingResult.h"
#include "engine/core/Component.h"
#include "engine/event/Binding.h"

namespace orv {

template <typename T>
class TypeBuilder;

class ImageTarget : public Component {
public:
    static void Reflect(TypeBuilder<ImageTarget>& type);
    // Registers the base's fields on a derived handler: call it from the handler's Reflect.
    template <typename T>
    static void ReflectBase(TypeBuilder<T>& type) {
        type.Field("targetName", &ImageTarget::targetName)
            .Field("onFound", &ImageTarget::onFound)
            .Field("onLost", &ImageTarget::onLost);
    }

    std::string targetName;
    std::vector<Binding> onFound;  // called after OnFound()
    std::vector<Binding> onLost;   // called after OnLost()

    bool tracked() const { return tracked_; }
    // The latest pose of the target in the camera's frame, as the tracker measured it (see
    // TrackingResult.h); meaningful while tracked.
    const TargetPose& pose() const { return pose_; }

    virtual void OnLost() {}
    virtual void OnFound() {}

private:
    friend class ArSession;
    bool tracked_ = false;
    TargetPose pose_;
};

}  // namespace orv
