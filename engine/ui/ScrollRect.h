#pragma once
// A vertical scroll view: dragging anywhere on it moves its content up and down inside the
// viewport, clamped so the content never leaves a gap at the viewport's top or bottom; content
// shorter than the viewport stays at the top. The content is moved through its Transform's
// local position, so setting that to its start position scrolls back. Put a RectMask on the
// viewport to clip the content to it.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace orv {

class ScrollRect : public Selectable {
public:
    static void Reflect(TypeBuilder<ScrollRect>& type);

    // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void LateUpdate() override { Clamp(); }
    bool WantsDrag() const override { return true; }
    void OnUiDrag(const UiPointer& pointer) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's own rectangle

private:
    Rect ViewportRect() const;
    // Moves the content by `pixels` on screen (+ up).
    void MoveContent(float pixels);
    void Clamp();
};

}  // namespace orv
