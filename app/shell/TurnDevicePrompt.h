#pragma once
// The screens are laid out for landscape. While the screen stands upright (higher than wide),
// `Band` covers it with a picture and a line asking to turn the device; it goes away by itself
// on the first frame the screen is wider than high. The band catches every press meanwhile, so
// nothing hidden under it is pressed. The host keeps the prompt across scene loads.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class TurnDevicePrompt : public Component {
public:
    static void Reflect(TypeBuilder<TurnDevicePrompt>& type);

    void Start() override { Update(); }
    void Update() override;

    Ref<SceneObject> Band;
};

}  // namespace orv
