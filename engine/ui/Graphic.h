#pragma once
// Base of the UI elements that draw (UiImage, Text). A graphic with raycastTarget set catches
// pointer presses over its rectangle; without it presses pass through to what lies below.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;

protected:
    template <typename T>
    static void ReflectGraphic(TypeBuilder<T>& type) {
        type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace orv
