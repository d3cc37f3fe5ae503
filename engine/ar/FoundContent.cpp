/*
 * Predicts what a handler will show and how it will be seen, without a tracked frame. One function
 * walks the transform tree for the visible objects; the other invents a head-on pose, converts it
 * to a camera placement and moves that into the world.
 */
#include "engine/ar/FoundContent.h"

#include <algorithm>
#include <cmath>

#include "engine/ar/CameraPlacement.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/render/Projection.h"

namespace orv {
namespace {

// `depth` 0 is the handler's object, 1 its direct children: both show whatever their flags say.
void CollectShown(const Transform& transform, int depth, std::vector<const SceneObject*>& out) {
    const SceneObject& object = transform.sceneObject();
    // Returning here drops the whole subtree, so an active object under an inactive one at depth 2
    // is left out too.
    if (depth >= 2 && !object.activeSelf()) return;
    out.push_back(&object);
    for (const Transform* child : transform.children()) CollectShown(*child, depth + 1, out);
}

}  // namespace

std::vector<const SceneObject*> ObjectsShownWhenFound(const ImageTarget& handler) {
    std::vector<const SceneObject*> shown;
    CollectShown(handler.transform(), 0, shown);
    return shown;
}

Mat4 ViewAcrossPrint(const ImageTarget& handler, float widthMetres, float share, float fieldOfView, float aspect) {
    // Half the view's width one metre away, scaled by the share the print should fill.
    const double halfWidthView = std::tan(0.5 * fieldOfView * kDeg2Rad) * aspect * std::max(share, 1e-3f);
    TargetPose pose;  // the print straight ahead, facing the camera
    // The distance at which half the print fills that half width: 60 degrees, aspect 1, share 1
    // and a 0.5 m print give 0.25 / 0.577, about 0.43 m. The floors keep the divisor above zero.
    pose.translation = {0, 0, 0.5 * widthMetres / std::max(halfWidthView, 1e-3)};
    const CameraPlacement placement = CameraPlacementFromPose(pose);
    const Transform& anchor = handler.transform();
    // The placement is in the target's frame, so the handler's world rotation turns it before its
    // position is added.
    return ViewMatrix(anchor.position() + anchor.rotation() * placement.position, anchor.rotation() * placement.rotation);
}

}  // namespace orv
