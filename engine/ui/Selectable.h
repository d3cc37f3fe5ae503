#pragma once
// Base of the UI controls that take the pointer (Button, Slider, Dropdown, ScrollRect). The
// UiSystem hands a press to the nearest control at or above the pressed graphic that wants
// presses, and a drag to the nearest one that wants drags; they may be different controls (a
// button inside a scroll view), and a drag that starts on another control cancels the click.
// Screen positions are pixels, origin bottom-left.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;

struct UiPointer {
    int touchId = 0;
    Vec2 position{};       // now
    Vec2 pressPosition{};  // where the press began
    Vec2 delta{};          // since the previous event of this touch
};

class Selectable : public Component {
public:
    // The control's own switch and every enabled CanvasGroup above it allow interaction.
    bool IsInteractable() const;

    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }
    virtual void OnUiPress(const UiPointer&) {}
    // Press and release over this control (or something below it).
    virtual void OnUiClick() {}
    virtual void OnUiBeginDrag(const UiPointer&) {}
    virtual void OnUiDrag(const UiPointer&) {}
    virtual void OnUiEndDrag(const UiPointer&) {}

    bool interactable = true;

protected:
    template <typename T>
    static void ReflectSelectable(TypeBuilder<T>& type) {
        type.Field("interactable", &Selectable::interactable);
    }
};

}  // namespace orv
