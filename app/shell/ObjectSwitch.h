#pragma once
// Lets a UI binding show or hide the object it sits on (the "no" button of the close band hides
// the band this way).

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class ObjectSwitch : public Component {
public:
    static void Reflect(TypeBuilder<ObjectSwitch>& type);

    void SetActive(bool active);
};

}  // namespace orv
