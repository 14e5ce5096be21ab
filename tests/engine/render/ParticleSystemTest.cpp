/*
 * Steps a headless engine through fixed spans of time and checks a particle effect's count,
 * motion, colour and state after each. The fixture's effect starts with emission off and a long
 * lifetime, so particles come from a test's own Emit calls or from emission it turns on, and
 * vanish only when the test arranges it. Later tests cover activation, repair of bad values and
 * bursts that repeat exactly across engines; the last of these builds its own engines instead of
 * using the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace strike {
namespace {

// A headless engine at 60 frames per second with one effect that emits nothing by itself,
// so each test turns on exactly what it checks.
class ParticleSystemTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so the engine already exists when the object
    // is created.
    ParticleSystemTest() {
        ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        ps->emission.enabled = false;
        // Far longer than any test steps, so counts don't drop through expiry unless a test
        // shortens it.
        ps->startLifetime = 100;
    }

    EngineContext engine;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndEmissionIsOn) {
    ps->emission.enabled = true;
    ps->emission.rateOverTime = 30;
    engine.StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 30);

    // Switching emission off stops new particles only; the 30 already out live on.
    ps->emission.enabled = false;  // a water ripple switched off
    engine.StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 30);

    ps->emission.enabled = true;
    // Stop ends playing but keeps live particles, which is why IsAlive stays true while isPlaying
    // turns false.
    ps->Stop();
    engine.StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ANonLoopingCycleEmitsForItsDurationOnly) {
    ps->emission.enabled = true;
    ps->emission.rateOverTime = 30;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->Play();
    // Four times the duration, yet only 0.5 s * 30 = 15 particles appear. Playing ends with the
    // cycle even though those 15 are still alive.
    engine.StepSeconds(2);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitAddsABurstUpToMaxParticlesEvenWhenStopped) {
    ps->Stop();
    ps->maxParticles = 1000;
    ps->Emit(1000);  // an explosion's burst
    EXPECT_EQ(ps->particleCount(), 1000);
    // At the cap the extra five are dropped; the count neither grows nor fails.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 1000);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetime) {
    ps->startLifetime = 0.5f;
    ps->Emit(4);
    engine.StepSeconds(0.25f);
    ps->Emit(2);  // younger ones outlive the first burst
    // The first burst is now 0.55 s old, past its 0.5 s, while the second is only 0.3 s old. The
    // next step takes the second to 0.55 s as well.
    engine.StepSeconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 2);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndTimeScaleZeroFreezesThem) {
    // No launch speed and no spread leave gravity as the only cause of motion, so the fall starts
    // from rest at the origin.
    ps->startSpeed = 0;
    ps->gravityModifier = 2;
    ps->shape.radius = 0;
    ps->Emit(1);
    engine.StepSeconds(0.5f);
    // Taken by value, so it still holds the old state when compared after the next step.
    Particle p = ps->particles().at(0);
    EXPECT_NEAR(p.velocity.y, -2 * 9.81f * 0.5f, 1e-3f);
    // Stepped motion lands close to the exact fall of g t^2 / 2.
    EXPECT_NEAR(p.position.y, -0.5f * 2 * 9.81f * 0.25f, 0.1f);

    Time::SetTimeScale(0);
    engine.StepSeconds(1);
    const Particle frozen = ps->particles().at(0);
    EXPECT_EQ(frozen.position, p.position);
    EXPECT_EQ(frozen.remainingLifetime, p.remainingLifetime);
}

TEST_F(ParticleSystemTest, ShapesDecideWhereParticlesStartAndWhereTheyFly) {
    ps->transform()->SetPosition({10, 0, 0});
    ps->transform()->SetEulerAngles({0, 90, 0});  // forward is +X
    ps->startSpeed = 2;

    // The values after the type are the cone's angle in degrees and its radius. With both zero,
    // each particle starts at the object's position and flies along its forward axis.
    ps->shape = {ParticleShapeType::Cone, 0, 0};  // a straight jet
    ps->Emit(20);
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.position, Vector3(10, 0, 0));
        EXPECT_EQ(p.velocity, Vector3(2, 0, 0));
    }

    ps->Clear();
    ps->shape = {ParticleShapeType::Cone, 30, 0.5f};
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
        const float offAxis = Vector3::Angle(p.velocity, Vector3::right());
        EXPECT_LE(offAxis, 30.01f);
        EXPECT_NEAR(p.position.x, 10, 1e-4f);  // on the disc across the forward axis
        EXPECT_LE((p.position - Vector3(10, 0, 0)).magnitude(), 0.5001f);
    }

    ps->Clear();
    ps->shape = {ParticleShapeType::Sphere, 0, 1.5f};
    ps->Emit(200);
    // If all flew one way the mean velocity would have length 2; 200 even random directions
    // average near 2 / sqrt(200) = 0.14, well under the 0.5 limit.
    Vector3 sum;
    for (const Particle& p : ps->particles()) {
        const Vector3 offset = p.position - Vector3(10, 0, 0);
        EXPECT_LE(offset.magnitude(), 1.5001f);
        EXPECT_NEAR(p.velocity.magnitude(), 2, 1e-4f);
        // Outward: the flight direction is the direction from the centre.
        if (offset.magnitude() > 1e-3f) {
            EXPECT_GT(Vector3::Dot(offset, p.velocity), 0.0f);
        }
        sum += p.velocity;
    }
    EXPECT_LT(sum.magnitude() / 200, 0.5f);  // spread all around, not one way
}

TEST_F(ParticleSystemTest, CodeCanMoveParticlesThroughSetParticles) {
    ps->startSpeed = 1;
    ps->shape = {ParticleShapeType::Cone, 0, 0};
    ps->Emit(3);
    engine.StepFrames(1);
    std::vector<Particle> particles;
    // The vector is a separate copy: edits to it reach the effect only through SetParticles, which
    // replaces the whole set.
    ASSERT_EQ(ps->GetParticles(particles), 3);
    const Vector3 before = particles[0].position;
    for (Particle& p : particles) p.position -= Vector3(700, 0, 0);  // a world recentring
    ps->SetParticles(particles);
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_EQ(ps->particles()[0].position, before - Vector3(700, 0, 0));
    engine.StepFrames(1);  // they keep flying from where they were put
    EXPECT_NEAR(ps->particles()[0].position.z, before.z + 1.0f / 60, 1e-4f);

    LogCapture log;
    particles.resize(2);
    // One sound particle and one with a NaN position go in; the bad one is left out with a single
    // warning, so one remains.
    particles[1].position.x = std::nanf("");
    ps->SetParticles(particles);
    EXPECT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "SetParticles"), 1);
}

TEST_F(ParticleSystemTest, ColourFadesFromStartToEndOverALife) {
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->endColor = Color(0, 0, 0, 0);
    ps->startLifetime = 1;
    ps->Emit(1);
    engine.StepSeconds(0.5f);
    const Particle p = ps->particles().at(0);
    EXPECT_EQ(ps->ColorOf(p), p.startColor);  // fading is off
    // ColorOf reads the flag when called, so the same particle now gets a faded colour. Half its
    // life is gone, giving the midpoint of the two colours: green goes from 0.5 to 0.25.
    ps->colorOverLifetime = true;
    EXPECT_EQ(ps->ColorOf(p), Color(0.5f, 0.25f, 0, 0.5f));
}

TEST_F(ParticleSystemTest, DeactivatingTheObjectClearsAndReactivatingReplays) {
    ps->emission.enabled = true;
    ps->emission.rateOverTime = 30;
    engine.StepSeconds(1);
    // Clearing happens inside this call; the count is zero before another frame runs.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    engine.StepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 0);  // not simulated while inactive
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    engine.StepSeconds(1);
    // Just the 30 from this second: neither the old particles nor the inactive second add to it.
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, BadSceneValuesAreRepairedOnAwake) {
    LogCapture log;
    // Holding activation delays Awake, so the bad values are in place when it checks them. Each of
    // the three then logs one warning naming the object.
    engine.HoldActivation();
    auto* fromData = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    fromData->startLifetime = -1;
    fromData->emission.rateOverTime = INFINITY;
    fromData->maxParticles = 5000000;
    engine.ReleaseActivation();
    EXPECT_GT(fromData->startLifetime, 0.0f);
    EXPECT_TRUE(std::isfinite(fromData->emission.rateOverTime));
    EXPECT_EQ(fromData->maxParticles, ParticleSystem::kMaxParticlesLimit);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Smoke"), 3);
}

// Where a fresh engine's burst lands.
std::vector<Vector3> BurstInAFreshEngine() {
    EngineContext engine;
    auto* blast = GameObject::Create("Blast")->AddComponent<ParticleSystem>();
    blast->shape = {ParticleShapeType::Sphere, 0, 1};
    blast->Emit(8);
    std::vector<Vector3> at;
    // Positions are copied out because the engine, a local, is destroyed on return.
    for (const Particle& p : blast->particles()) at.push_back(p.position);
    return at;
}

TEST(ParticleRepeatTest, ABurstIsTheSameWhateverOtherEnginesMadeBefore) {
    const std::vector<Vector3> first = BurstInAFreshEngine();
    {
        // The inner scope destroys this engine before the second burst. If random seeds depended
        // on a count of objects kept across engines, these five would shift it and the bursts
        // would differ.
        EngineContext earlier;  // an earlier test, say, with objects of its own
        for (int i = 0; i < 5; ++i) GameObject::Create("Other")->AddComponent<ParticleSystem>();
    }
    EXPECT_EQ(BurstInAFreshEngine(), first);
}

}  // namespace
}  // namespace strike
