/*
 * Checks each frame whether one of the views is visible and shows or hides the touch box to match.
 */
#include "app/poster/TouchBoxFollowsViews.h"

#include <algorithm>

#include "app/common/Visibility.h"
#include "engine/event/Reflect.h"

namespace orv {

void TouchBoxFollowsViews::Reflect(TypeBuilder<TouchBoxFollowsViews>& type) {
    type.Field("Box", &TouchBoxFollowsViews::Box).Field("Views", &TouchBoxFollowsViews::Views);
}

void TouchBoxFollowsViews::Update() {
    // Null entries count as not drawn, and an empty list gives false, so the box is then hidden.
    const bool drawn = std::any_of(Views.begin(), Views.end(),
                                   [](const Ref<SceneObject>& view) { return view && view->activeInHierarchy(); });
    if (drawn) Show(Box);
    else Hide(Box);
}

}  // namespace orv
