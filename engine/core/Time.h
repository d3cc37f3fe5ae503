#pragma once
// Frame clock of a World. Seconds; advanced once per World::Step.

namespace orv {

struct Time {
    float time = 0.0f;             // seconds since the world started, at the start of this frame
    float deltaTime = 0.0f;        // seconds since the previous frame (clamped to maximumDeltaTime)
    float fixedTime = 0.0f;        // time of the latest fixed step
    float fixedDeltaTime = 0.02f;  // fixed step length
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;            // frames stepped so far; 1 during the first frame
};

}  // namespace orv
