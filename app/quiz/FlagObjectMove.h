#pragma once
// The draggable flag of the quiz, a screen-space UI image with a collider named to contain
// "UI_Flag". At every fixed step while it is shown, a held pointer moves it under the finger, and
// the release of "Fire1" ends the drag (ResetPosition): the fixed flag is opaque again and this
// flag hides, where it was. The drag does not test where the press began.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class CanvasGroup;

class FlagObjectMove : public Component {
public:
    static void Reflect(TypeBuilder<FlagObjectMove>& type);

    void FixedUpdate() override;
    void ResetPosition();

    Ref<CanvasGroup> cg;  // the fixed flag's group, made opaque when a drag ends
};

}  // namespace orv
