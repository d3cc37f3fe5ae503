#pragma once
// The touch box of a 2D or group hotspot: a press stops every hotspot, plays its own, and
// opens the country's popup (or answers the flag quiz). Its collider follows
// MainCtrl::boxColliderOnOffEvent, so it ignores presses while a popup is open.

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
