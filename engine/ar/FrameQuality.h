#pragma once
// What a camera frame in which no target was located says about why: the picture's light,
// sharpness and glare, and where the best partial match of a target would lie. The tracker
// fills it for frames where nothing was measured; the app turns its condition into a hint.

#include <cstdint>

namespace orv {

enum class FrameCondition : std::uint8_t {
    Unmeasured,  // nothing was measured (a target is located, or a tracker that does not look)
    Clear,       // nothing specific is wrong: the print is simply not in view
    Dark,        // too little light
    Blurred,     // shaken or out of focus
    Glare,       // a bright reflection on the print
    Far,         // a target is seen, but too small in the frame
    Steep,       // a target is seen, but at too slanting an angle
};

struct FrameQuality {
    FrameCondition condition = FrameCondition::Unmeasured;
    float meanLuminance = 0.0f;    // 0..255
    float brightLuminance = 0.0f;  // the 95th percentile, 0..255
    float sharpness = 0.0f;        // Laplacian against luminance deviation (0.03 defocused, 0.3 to 2 sharp)
    float glareShare = 0.0f;       // share of the frame in saturated blobs, 0..1
    // The best partial match of a target that verification refused: the share of the frame its
    // corners enclose and the angle between the view and the print's normal, in degrees; zero
    // when there was none.
    float candidateFill = 0.0f;
    float candidateTilt = 0.0f;
};

}  // namespace orv
