#pragma once
// Brings a standing figure to life: at rest it sways gently from side to side; a tap on it
// starts the figure animator's dance ("Action" 1, as the poster's figures dance) and turns it
// round once about its own upright axis, so the child sees its back, then returns it to rest
// ("Action" -1). A tap while it turns changes nothing.

#include "engine/core/Component.h"

namespace orv {

class FigureDance : public Component {
public:
    static constexpr float kSwayDegrees = 7.0f;
    static constexpr float kSwaySeconds = 3.0f;   // one sway, left and back
    static constexpr float kTurnSeconds = 2.4f;   // two of the dance's beats

    void Update() override;
    void OnPointerDown() override;

    bool turning() const { return turning_; }

private:
    float clock_ = 0.0f;
    float turned_ = 0.0f;  // seconds into the turn
    bool turning_ = false;
};

}  // namespace orv
