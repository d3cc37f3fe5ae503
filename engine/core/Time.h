#pragma once
// Frame clock of a World. Seconds; advanced once per World::Step.
//
// The clocks are doubles, and the fixed clock is a whole number of steps times the step
// length, so neither stalls nor drifts however long a world runs (a float clock stops
// advancing by a 0.02 s step once it passes 2^19 s, about six days).

namespace orv {

struct Time {
    double time = 0.0;             // seconds since the world started, at the start of this frame
    float deltaTime = 0.0f;        // seconds since the previous frame (clamped to maximumDeltaTime)
    double fixedTime = 0.0;        // time of the latest fixed step
    float fixedDeltaTime = 0.02f;  // fixed step length
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;            // frames stepped so far; 1 during the first frame

    // The shortest fixed step a world accepts, and the most fixed steps one frame runs: a frame
    // of maximumDeltaTime at the shortest step stays within the bound.
    static constexpr float kMinimumFixedDeltaTime = 0.001f;
    static constexpr int kMaxFixedStepsPerFrame = 400;
};

}  // namespace orv
