/*
 * Scrolls a content rectangle up and down by comparing its edges with the viewport's in screen
 * pixels. No scroll position is stored: it is worked out from where the two rectangles lie. Drags,
 * clamping and SetVerticalNormalizedPosition all shift the content through MoveContent, and
 * LateUpdate clamps again to catch moves or size changes made elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"

namespace orv {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
    ReflectSelectable(type);
    type.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
}

Rect ScrollRect::ViewportRect() const {
    const RectTransform* view = viewport.get();
    return view ? view->screenRect() : LayoutOf(transform()).screenRect();
}

void ScrollRect::MoveContent(float pixels) {
    RectTransform* moved = content.get();
    if (!moved || pixels == 0) return;
    const Transform* parent = moved->transform().parent();
    const float scale = parent ? LayoutOf(*parent).scale.y : 1.0f;
    if (scale == 0) return;
    Vec3 local = moved->transform().localPosition();
    // The local position is in the parent's units, so 30 pixels under a scale of 2 move it by 15.
    local.y += pixels / scale;
    moved->transform().SetLocalPosition(local);
}

void ScrollRect::Clamp() {
    const RectTransform* moved = content.get();
    if (!moved) return;
    const Rect c = moved->screenRect();
    const Rect v = ViewportRect();
    // Short content, or a gap at the top, aligns the tops; otherwise a gap at the bottom is
    // closed. With the viewport at 100..500 and content at 150..900, the content moves by -50.
    if (c.max.y - c.min.y <= v.max.y - v.min.y || c.max.y < v.max.y) MoveContent(v.max.y - c.max.y);
    else if (c.min.y > v.min.y) MoveContent(v.min.y - c.min.y);
}

void ScrollRect::OnUiDrag(const UiPointer& pointer) {
    if (!IsInteractable()) return;
    MoveContent(pointer.delta.y);
    Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* moved = content.get();
    if (!moved) return 1;
    const Rect c = moved->screenRect();
    const Rect v = ViewportRect();
    const float travel = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    if (travel <= 0) return 1;
    // With 600 pixels of travel and the content's top 150 above the viewport's, the result is
    // 0.75.
    return std::clamp(1 - (c.max.y - v.max.y) / travel, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const RectTransform* moved = content.get();
    if (!moved) return;
    if (std::isnan(position)) {
        Log::Error("ScrollRect on '", sceneObject().name(), "': position is not a number");
        return;
    }
    const Rect c = moved->screenRect();
    const Rect v = ViewportRect();
    const float travel = std::max(0.0f, (c.max.y - c.min.y) - (v.max.y - v.min.y));
    const float wantedTop = v.max.y + (1 - std::clamp(position, 0.0f, 1.0f)) * travel;
    MoveContent(wantedTop - c.max.y);
}

}  // namespace orv
