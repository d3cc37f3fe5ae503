#pragma once
// The touch box of a 2D or group hotspot: a press stops every hotspot, plays its own, and
// opens the country's popup. In the flag quiz it answers instead: the asked country plays, any
// other is told wrong by the quiz and the wrong-answer sound, and does not play. Its collider follows
// its world's boxColliderOnOffEvent, so it ignores presses while a popup is open.

#include "engine/core/Component.h"

namespace orv {

class BoxColliderTouch : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown() override;

    void MainCtrl_boxColliderOnOffEvent(bool b);
};

}  // namespace orv
