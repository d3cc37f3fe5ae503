/*
 * Enters the poster's component classes in the type registry, each under a string equal to its
 * class name.
 */
#include "app/poster/PosterTypes.h"

#include "app/poster/BoxColliderTouch.h"
#include "app/poster/CameraStatusLine.h"
#include "app/poster/Collider2D.h"
#include "app/poster/Collider2D_Russia.h"
#include "app/poster/Collider3D.h"
#include "app/poster/ColliderButtonSet.h"
#include "app/poster/ColliderDetectorCtrl.h"
#include "app/poster/FinishParentObj.h"
#include "app/poster/MainCtrl.h"
#include "app/poster/PopupControls.h"
#include "app/poster/Target_World.h"
#include "app/poster/TouchBoxFollowsViews.h"
#include "engine/event/Reflect.h"

namespace orv {

// A new poster component that is to be found by name needs its header above and a line here, and
// changing a string changes the name the type is registered under. InfoPopups and PosterEvents are
// not in this list: MainCtrl adds the first to its object in Awake, and World::system makes the
// second on first use.
void RegisterPosterTypes(TypeRegistry& registry) {
    RegisterComponent<ColliderButtonSet>(registry, "ColliderButtonSet");
    RegisterComponent<TouchBoxFollowsViews>(registry, "TouchBoxFollowsViews");
    RegisterComponent<Collider2D_Russia>(registry, "Collider2D_Russia");
    RegisterComponent<BoxColliderTouch>(registry, "BoxColliderTouch");
    RegisterComponent<Target_World>(registry, "Target_World");
    RegisterComponent<InfoAddButton>(registry, "InfoAddButton");
    RegisterComponent<FinishParentClose>(registry, "FinishParentClose");
    RegisterComponent<InfoCardBandOpen>(registry, "InfoCardBandOpen");
    RegisterComponent<LookAt_3DCard>(registry, "LookAt_3DCard");
    RegisterComponent<Collider2D>(registry, "Collider2D");
    RegisterComponent<FinishParentObj>(registry, "FinishParentObj");
    RegisterComponent<ColliderDetectorCtrl>(registry, "ColliderDetectorCtrl");
    RegisterComponent<Collider3D>(registry, "Collider3D");
    RegisterComponent<MainCtrl>(registry, "MainCtrl");
    RegisterComponent<CameraStatusLine>(registry, "CameraStatusLine");
}

}  // namespace orv
