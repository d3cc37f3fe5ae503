#pragma once
// A turn button of the card pole: a press on its collider turns the active carousel. The
// button with TurnRight set brings the card from the last side place to the front.

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class TouchPoll : public Component {
public:
    static void Reflect(TypeBuilder<TouchPoll>& type);
    void OnPointerDown() override;

    bool TurnRight = false;
};

}  // namespace orv
