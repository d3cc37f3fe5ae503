#pragma once
// The gate in front of the parents' settings: two pads far apart that must both be held, each
// by its own finger, for HoldSeconds without a break. A young child tapping or holding one place
// does not pass it; letting go of either pad starts the count again. The Progress image fills
// as the hold goes on; when the hold is complete the gate hides `Gate` and shows `Unlocked`.
//
// With a mouse, which is one finger: one pad held with it while DesktopKey is held on the
// keyboard, and no other key, counts as both pads. A child pressing keys at random holds
// several or the wrong one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class RectTransform;
class SceneObject;
class UiImage;

class ParentGate : public Component {
public:
    static void Reflect(TypeBuilder<ParentGate>& type);

    void Update() override;

    bool opened() const { return opened_; }

    Ref<RectTransform> LeftPad;
    Ref<RectTransform> RightPad;
    Ref<UiImage> Progress;
    Ref<SceneObject> Gate;
    Ref<SceneObject> Unlocked;
    float HoldSeconds = 3.0f;
    std::string DesktopKey = "P";  // a key name as the input layer reports it

private:
    bool BothPadsHeld() const;
    bool PadAndKeyHeld() const;

    float held_ = 0.0f;
    bool opened_ = false;
};

}  // namespace orv
