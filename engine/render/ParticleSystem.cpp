/*
 * Runs a particle effect on the CPU. Update passes the frame time to Simulate, which moves the
 * live particles, removes the expired ones and then splits the elapsed time at cycle ends. EmitDue
 * turns each slice of time into a count, and Emit creates that many particles. The cycle time, the
 * carried fraction and the emitting flag link one frame to the next, and Play resets all three.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("destroyWhenFinished", &ParticleSystem::destroyWhenFinished)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("texture", &ParticleSystem::texture)
        .Field("additive", &ParticleSystem::additive)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
    Clear();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(world().time().deltaTime);
    // Tested after Simulate, so particles that expired this frame no longer hold the object back.
    if (destroyWhenFinished && !looping && !isPlaying()) world().Destroy(sceneObject());
}

// Particles already out are kept; only the emission state starts over.
void ParticleSystem::Play() {
    cycleTime_ = 0;
    emitCarry_ = 0;
    emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so gravity already counts in this step: from rest, -10
        // over 0.1 s gives a speed of -1 and a move of -0.1.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removal comes before emission, which frees room under maxParticles for new particles in the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;

    // The floor gives each cycle some length; with a duration of 0 a looping system would never
    // use up the remaining time.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = seconds;
    // One step may cross several cycle ends. With a duration of 1, a step of 0.25 from 0.9 emits
    // for 0.9 to 1, then for 0 to 0.15.
    while (emitting_ && remaining > 0) {
        // A cycle that is within rounding of its end ends now, so frame times that add up to
        // the duration start the next cycle on the following frame, not a sliver early.
        const float toEnd = cycle - cycleTime_;
        const bool ends = remaining >= toEnd - 1e-5f;
        const float step = std::min(remaining, toEnd);
        EmitDue(cycleTime_, cycleTime_ + step);
        cycleTime_ += step;
        remaining -= step;
        if (ends) {
            cycleTime_ = 0;
            emitting_ = looping;
            if (remaining < 1e-5f) remaining = 0;
        }
    }
}

void ParticleSystem::EmitDue(float from, float to) {
    // The carry keeps slow rates exact across short frames: at 10 per second, 0.16 s gives 1.6, so
    // one is emitted and 0.6 kept; the next 0.16 s makes 2.2 and emits two.
    emitCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
    const int fromRate = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(fromRate);
    int count = fromRate;
    // The end of the slice is excluded, so a burst on the border of two slices in a cycle fires
    // once, in the later one.
    for (const Vec2& burst : bursts)
        if (burst.x >= from && burst.x < to) count += std::max(0, static_cast<int>(burst.y));
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not postponed, as EmitDue has already taken them off
    // the carry.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) return;
    Random& random = world().random();
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    // Directions are spread evenly over the cap of the sphere within spreadAngle of up.
    const float lowestCos = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count; ++i) {
        // Equal ranges of the cosine cover equal areas of a sphere, so drawing the angle itself
        // would crowd particles around the axis. A spread of 60 draws from 0.5 to 1.
        const float cosTheta = random.Range(lowestCos, 1.0f);
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = random.Range(0.0f, 2 * kPi);
        const Vec3 direction{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        Particle p;
        p.position = origin;
        p.velocity = rotation * direction * random.Range(startSpeed.x, startSpeed.y);
        // The minimum keeps SizeOf and ColorOf from dividing by zero.
        p.lifetime = std::max(random.Range(startLifetime.x, startLifetime.y), 1e-3f);
        p.startSize = random.Range(startSize.x, startSize.y);
        particles_.push_back(p);
    }
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // At age 0.5 of a lifetime of 2, t is 0.25, so multipliers of 1 and 0 give 0.75 of the start
    // size.
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
            mix(startColor.a, endColor.a)};
}

}  // namespace orv
