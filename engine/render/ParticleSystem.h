#pragma once
// Emits, moves and ages camera-facing particles at its object. One cycle lasts `duration`
// seconds: particles are emitted at `rateOverTime` per second and in `bursts`, then the cycle
// repeats when `looping`. Each particle starts at the object's world position with a lifetime,
// speed and size drawn from their [min, max] ranges, moving along the object's up axis turned
// by up to `spreadAngle` degrees (180: every direction); `gravity` (world units/s², world
// space) bends its path. Over its life its size goes from startSize × sizeOverLifetime.x to
// startSize × sizeOverLifetime.y and its colour from startColor to endColor. Particles live in
// world space: moving the object does not drag the ones already emitted.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;

struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds
    float startSize = 1;
};

class ParticleSystem : public Component {
public:
    static void Reflect(TypeBuilder<ParticleSystem>& type);

    // Activation starts a fresh cycle when playOnAwake is set; deactivation clears the particles.
    void OnEnable() override;
    void OnDisable() override { Clear(); }
    void Update() override;

    // Starts a new cycle (also after Stop or when the cycle has ended).
    void Play();
    // Ends emission; particles already out live on until their lifetime ends.
    void Stop();
    void Clear();  // removes every live particle
    // Advances by `seconds`: ages and moves the particles, then emits. Update calls it with
    // the frame time.
    void Simulate(float seconds);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    bool destroyWhenFinished = false;  // the object is destroyed once a non-looping cycle is over
    int maxParticles = 100;
    float rateOverTime = 10;       // particles per second
    std::vector<Vec2> bursts;      // [time in the cycle (s), particle count]
    Vec2 startLifetime{1, 1};      // seconds, [min, max]
    Vec2 startSpeed{1, 1};         // world units per second, [min, max]
    Vec2 startSize{0.1f, 0.1f};    // world units, [min, max]
    float spreadAngle = 25;        // degrees away from the object's up axis
    Vec3 gravity{0, 0, 0};
    Vec2 sizeOverLifetime{1, 1};   // size multiplier at birth and at death
    Color startColor{};
    Color endColor{1, 1, 1, 0};
    std::string texture;           // content path; empty draws plain squares of the particle colour
    bool additive = false;         // colours add up (glows) instead of covering what is behind

private:
    void Emit(int count);
    void EmitDue(float from, float to);

    std::vector<Particle> particles_;
    float cycleTime_ = 0;    // seconds into the current cycle
    float emitCarry_ = 0;    // fraction of a particle owed by the emission rate
    bool emitting_ = false;
};

}  // namespace orv
