/*
 * Resolves rectangles from the top of the hierarchy down. LayoutOf recurses up to a root canvas or
 * the bare screen, then each RectTransform on the way back applies Place to its parent's layout.
 * Results are computed anew on each call, so they follow Transform changes at once, at a cost that
 * grows with depth.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Canvas.h"

namespace orv {

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectLayout RectTransform::Place(const RectLayout& parent) const {
    const Rect area = parent.localRect();
    const Vec2 extent = area.max - area.min;
    const Vec2 lowAnchor = area.min + anchorMin * extent;
    const Vec2 highAnchor = area.min + anchorMax * extent;
    // The anchors are blended by this rectangle's pivot: with anchors at 0 and 1 across a centred
    // parent 1280 wide, they lie at -640 and 640, and a pivot of 0.5 gives 0. A sizeDelta of -20
    // then makes the width 1260.
    const Vec2 reference = lowAnchor + (highAnchor - lowAnchor) * pivot;
    const Vec3& local = transform().localPosition();
    const Vec3& scale = transform().localScale();

    RectLayout placed;
    placed.size = highAnchor - lowAnchor + sizeDelta;
    placed.pivot = pivot;
    placed.scale = parent.scale * Vec2{scale.x, scale.y};
    // The offset is in the parent's units, so the parent's layout maps it; this object's own scale
    // must not affect its position.
    placed.origin = parent.ToScreen(reference + Vec2{local.x, local.y});
    return placed;
}

RectLayout RectTransform::layout() const { return LayoutOf(transform()); }

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    const Rect r = screenRect();
    return {r.min, Vec2{r.min.x, r.max.y}, r.max, Vec2{r.max.x, r.min.y}};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& local = transform().localPosition();
    return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Depth is kept, as only x and y belong to the anchored position.
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({position.x, position.y, z});
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    const RectLayout placed = layout();
    // Screen pixels per unit of the parent's space: the layout's scale without this object's own.
    const Vec3& own = transform().localScale();
    // With a layout scale of 3 and an own scale of 1.5 the parent's scale is 2, so a move of 100
    // pixels becomes 50 units. A zero own scale yields 0 here, which the next check rejects before
    // the division.
    const Vec2 parentScale{own.x != 0.0f ? placed.scale.x / own.x : 0.0f, own.y != 0.0f ? placed.scale.y / own.y : 0.0f};
    if (!(parentScale.x > 0.0f && parentScale.y > 0.0f)) return;
    SetAnchoredPosition(anchoredPosition() + (screen - placed.origin) / parentScale);
}

RectLayout LayoutOf(const Transform& transform) {
    const SceneObject& object = transform.sceneObject();
    // A root canvas ends the recursion: its rectangle comes from the screen, even if the object
    // also has a RectTransform.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRoot())
        return canvas->RootLayout(object.world().screen());
    const RectLayout parent = transform.parent()
        ? LayoutOf(*transform.parent())
        : ScreenLayout(object.world().screen().width, object.world().screen().height);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? rect->Place(parent) : parent;
}

}  // namespace orv
