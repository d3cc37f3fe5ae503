// Particle systems: emission by rate and bursts, cycles, lifetime, motion, size and colour over
// life, and their particles reaching the frame from a template copy.

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Resources.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Each call adds a new object to the world, which owns it and the returned system. The
    // lifetime is fixed at 10 seconds, longer than the emission cases run, so the particle count
    // equals the number emitted unless a test sets a shorter life.
    ParticleSystem& Make(float rate, std::vector<Vec2> bursts = {}) {
        SceneObject& object = t->CreateObject("Sparks");
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.rateOverTime = rate;
        system.bursts = std::move(bursts);
        system.startLifetime = {10, 10};
        return system;
    }

    test::TestWorld t;
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCountsEachCycle) {
    struct Case {
        const char* name;
        float rate;
        std::vector<Vec2> bursts;
        bool looping;
        float seconds;
        int expected;
        bool emitting;
    };
    // A burst is a pair of time and count. The totals rest on a default cycle of one second: the
    // looping bursts give (3 + 4) x 2 = 14 in two seconds, and the finished cycle gives 10 x 1 + 2
    // = 12 although it is simulated for three.
    const Case cases[] = {
        {"rate over one cycle", 10, {}, true, 1.0f, 10, true},
        {"rate over two cycles", 10, {}, true, 2.0f, 20, true},
        {"a burst at the start", 0, {{0, 12}}, false, 0.5f, 12, true},
        {"a burst later in the cycle, not yet due", 0, {{0.6f, 5}}, false, 0.5f, 0, true},
        {"bursts repeat in a loop", 0, {{0, 3}, {0.5f, 4}}, true, 2.0f, 14, true},
        {"a finished cycle emits no more", 10, {{0, 2}}, false, 3.0f, 12, false},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = Make(c.rate, c.bursts);
        system.looping = c.looping;
        // Adding 0.5 before the cast rounds to the nearest step count, so a quotient that falls
        // just short of a whole number does not lose a step. For 0.5 seconds this gives 10 steps.
        for (int step = 0; step < static_cast<int>(c.seconds / 0.05f + 0.5f); ++step) system.Simulate(0.05f);
        EXPECT_EQ(system.particleCount(), c.expected) << c.name;
        EXPECT_EQ(system.isEmitting(), c.emitting) << c.name;
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveUnderGravityAndFadeAndGrowOverTheirLife) {
    ParticleSystem& system = Make(0, {{0, 1}});
    system.looping = false;
    system.transform().SetPosition({1, 2, 3});
    system.transform().SetEulerAngles({0, 0, -90});  // up turns to +X
    system.spreadAngle = 0;
    system.startSpeed = {2, 2};
    system.startLifetime = {1, 1};
    system.startSize = {0.5f, 0.5f};
    system.sizeOverLifetime = {1, 3};
    system.gravity = {0, -10, 0};
    system.startColor = {1, 0, 0, 1};
    system.endColor = {0, 0, 1, 0};
    // The step that emits a particle neither ages nor moves it, which is why the 50 steps below
    // bring its age to 0.5 and not 0.51.
    system.Simulate(0.01f);  // emits at the object, not yet moved
    ASSERT_EQ(system.particleCount(), 1);
    test::ExpectNear(system.particles()[0].position, {1, 2, 3}, "at birth");

    for (int i = 0; i < 50; ++i) system.Simulate(0.01f);
    const Particle& p = system.particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-4f);
    // The start speed of 2 along +X is untouched by gravity, while Y gains -10 x 0.5 = -5.
    test::ExpectNear(p.velocity, {2, -5, 0}, "velocity", 1e-3f);
    EXPECT_NEAR(p.position.x, 1 + 2 * 0.5f, 1e-3f);
    // Exact motion would put it at 2 - 1.25 = 0.75. The looser bound leaves room for the error of
    // stepwise integration.
    EXPECT_LT(p.position.y, 2 - 1.0f);  // fallen
    // Halfway through life the factor is midway between 1 and 3, so the size is 0.5 x 2 = 1.
    EXPECT_NEAR(system.SizeOf(p), 0.5f * 2, 1e-3f);
    const Color half = system.ColorOf(p);
    EXPECT_NEAR(half.r, 0.5f, 1e-3f);
    EXPECT_NEAR(half.b, 0.5f, 1e-3f);
    EXPECT_NEAR(half.a, 0.5f, 1e-3f);

    // These steps take the age to 1.01, just past the lifetime of 1. With the single cycle over
    // and the last particle gone, the system also stops playing.
    for (int i = 0; i < 51; ++i) system.Simulate(0.01f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, DirectionsStayWithinTheSpreadAndTheCapIsHonoured) {
    ParticleSystem& system = Make(0, {{0, 500}});
    system.looping = false;
    system.maxParticles = 300;
    system.spreadAngle = 30;
    system.Simulate(0.01f);
    ASSERT_EQ(system.particleCount(), 300);
    // With no rotation the cone opens around +Y, so the Y part of a unit direction is the cosine
    // of its angle from the axis. At 30 degrees that is about 0.866, the smallest value allowed.
    const float lowestCos = std::cos(30 * kDeg2Rad);
    float lowestSeen = 1;
    for (const Particle& p : system.particles()) lowestSeen = std::min(lowestSeen, glm::normalize(p.velocity).y);
    EXPECT_GE(lowestSeen, lowestCos - 1e-4f);
    // Among 300 directions at least one must lean out beyond roughly 24 degrees, where the cosine
    // is 0.916.
    EXPECT_LT(lowestSeen, lowestCos + 0.05f);  // the spread is used, not just straight up
}

TEST_F(ParticleSystemTest, TemplateCopyPlaysOnActivationIsCountedAndDestroysItselfWhenDone) {
    t.Write("Resources/Effects/Sparkle.json", R"({"objects": [{"id": 1, "name": "Sparkle", "components": [
      {"type": "ParticleSystem", "fields": {"looping": false, "duration": 0.5, "rateOverTime": 0,
        "bursts": [[0, 8]], "startLifetime": [0.2, 0.4], "texture": "Sprites/Star.png", "additive": true,
        "destroyWhenFinished": true}}]}]})");
    ASSERT_TRUE(t.LoadScene("Main", R"({"objects": [{"id": 1, "name": "Camera", "components": [{"type": "Camera"}]}]})"));
    // Resources are named relative to the Resources folder and without the extension.
    const auto sparkle = t->resources().Load("Effects/Sparkle");
    ASSERT_TRUE(sparkle);
    SceneObject* copy = t->Instantiate(*sparkle);
    ASSERT_NE(copy, nullptr);

    NullRenderDevice device;
    TextureCache textures{device, [](const std::string&) -> std::optional<Image> { return Image::Filled(2, 2, {}); }};
    SceneRenderer renderer{device, textures};
    // The burst at time 0 fires during this step, so it has to come before the frame is built.
    t.Step();
    DrawList frame;
    renderer.AddCameraPasses(t.world(), frame);
    device.Submit(frame);
    EXPECT_EQ(device.SubmittedParticles(), 8u);
    ASSERT_EQ(frame.cameras[0].particles.size(), 1u);
    EXPECT_TRUE(frame.cameras[0].particles[0].additive);
    EXPECT_TRUE(frame.cameras[0].particles[0].texture);

    // The Ref turns false once the object is destroyed, whereas the raw pointer would be left
    // dangling. The 60 steps are an upper limit, and the wait ends as soon as the copy is gone.
    Ref<SceneObject> alive = copy;
    EXPECT_TRUE(t.StepUntil([&] { return !alive; }, 60));
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingAgainStartsAFreshCycle) {
    ParticleSystem& system = Make(0, {{0, 4}});
    system.looping = false;
    t.Step();
    EXPECT_EQ(system.particleCount(), 4);
    // Hiding drops the particles at once, without a step. After showing again the count is 4 and
    // not 0, because the burst at time 0 fires anew even though the system does not loop.
    system.sceneObject().SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    system.sceneObject().SetActive(true);
    t.Step();
    EXPECT_EQ(system.particleCount(), 4);
}

}  // namespace
}  // namespace orv
