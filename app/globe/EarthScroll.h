#pragma once
// The globe's size slider: at every fixed step the globe, the slider's handle picture and the
// globe's shadow take uniform scales from the slider value v (0 to 1 in use):
//   Earth  MinSize + (MaxSize - MinSize) * v
//   Handle MinSize + (MaxSize - 1 - MinSize) * v
//   Shadow MinSize + (MaxSize + 2 - MinSize) * v
// Each object may be unset and is then skipped.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Slider;

class EarthScroll : public Component {
public:
    static void Reflect(TypeBuilder<EarthScroll>& type);

    void Start() override;
    void FixedUpdate() override;
    // Bound to the reset button: the slider back to 0, with the button sound.
    void ScrollReset();

    Ref<Slider> Scroll;
    Ref<SceneObject> Earth;
    Ref<SceneObject> Handle;
    Ref<SceneObject> Shadow;
    float MaxSize = 1;
    float MinSize = 1;
};

}  // namespace orv
