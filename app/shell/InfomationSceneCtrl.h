#pragma once
// The intro scene: moves on to "Menu" after 3 seconds, or at once when its button calls Btn().

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class InfomationSceneCtrl : public Component {
public:
    static void Reflect(TypeBuilder<InfomationSceneCtrl>& type);

    void Start() override;
    void Btn();

private:
    Routine StartAction();
};

}  // namespace orv
