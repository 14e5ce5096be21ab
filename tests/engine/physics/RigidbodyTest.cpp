/*
 * Checks how a Rigidbody turns forces, gravity, teleports and kinematic moves into velocity and
 * pose, and how its settings survive bad data and copying. Impulses change the velocity at once,
 * so some checks follow the push directly, while continuous forces and poses need a tick first.
 * Gravity is switched off wherever it would blur the number under test. The last test compares
 * whole runs float by float.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBack) {
    Rigidbody* falling = Dynamic(Sphere("falling", {0, 100, 0}, 0.5f));
    Rigidbody* floating = Dynamic(Sphere("floating", {5, 100, 0}, 0.5f), 1, false);
    Ticks(50);  // one second
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // Stepping in slices of 0.02 s differs from the exact half g t squared by about 9.81 * 0.02 /
    // 2 = 0.1 after one second, which the tolerance of 0.15 allows for.
    EXPECT_NEAR(falling->transform()->position().y, 100 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(falling->position(), falling->transform()->position());
    EXPECT_EQ(floating->transform()->position(), Vector3(5, 100, 0));

    // Changed in mid-fall to show that bodies already moving obey the new gravity; from here the
    // speed must stay constant.
    Physics::SetGravity({0, 0, 0});
    const Vector3 v = falling->velocity();
    Ticks(10);
    EXPECT_NEAR(falling->velocity().y, v.y, 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    Rigidbody* rb = Dynamic(Sphere("ball", {0, 0, 0}, 0.5f), 1, false);
    rb->SetVelocity({1, 0, 0});
    Ticks(5);
    // Five ticks have carried the ball to x = 0.1. The jump puts x back to 0, and one more tick at
    // speed 1 adds 0.02; a simulation that ignored the jump would give 0.12 and leave y at 0.
    rb->transform()->SetPosition({0, 10, 0});
    Ticks(1);
    EXPECT_NEAR(rb->transform()->position().y, 10, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-4f);  // keeps its velocity
}

struct ForceCase {
    const char* label;
    ForceMode mode;
    float mass;
    float expectedSpeed;  // after one tick of a 10-unit push
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTimeAsDocumented) {
    // For a push of 10 on 4 kg, Impulse gives 10 / 4 = 2.5, VelocityChange gives 10 whatever the
    // mass, Force gives 2.5 * 0.02 = 0.05 and Acceleration gives 10 * 0.02 = 0.2.
    const ForceCase cases[] = {
        {"impulse on 1 kg", ForceMode::Impulse, 1, 10},
        {"impulse on 4 kg", ForceMode::Impulse, 4, 2.5f},
        {"velocity change on 1 kg", ForceMode::VelocityChange, 1, 10},
        {"velocity change on 4 kg", ForceMode::VelocityChange, 4, 10},
        {"force on 1 kg for one tick", ForceMode::Force, 1, 10 * kTick},
        {"force on 4 kg for one tick", ForceMode::Force, 4, 2.5f * kTick},
        {"acceleration on 4 kg for one tick", ForceMode::Acceleration, 4, 10 * kTick},
    };
    float x = 0;
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Earlier balls stay in the world, so each new one is placed 10 further along x to keep
        // them from touching.
        Rigidbody* rb = Dynamic(Sphere(c.label, {x += 10, 0, 0}, 0.5f), c.mass, false);
        rb->AddForce({0, 0, 10}, c.mode);
        Ticks(1);
        EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-4f);
        Ticks(1);  // continuous forces last one tick only
        EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ForceOffTheCentreSpinsAndFrozenRotationDoesNot) {
    Rigidbody* spinning = Dynamic(Box("spinning", {0, 0, 0}, {1, 1, 1}), 1, false);
    Rigidbody* frozen = Dynamic(Box("frozen", {5, 0, 0}, {1, 1, 1}), 1, false);
    frozen->SetFreezeRotation(true);
    // The point is in world space, 0.5 from the centre. For a unit cube of 1 kg with inertia 1/6,
    // that impulse gives a spin of 0.5 * 6 = 3, well over the 1 asked for. The frozen box gets the
    // same offset at x = 5.5.
    spinning->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    frozen->AddForceAtPosition({0, 0, 1}, {5.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(spinning->velocity().z, 1, 1e-4f);
    EXPECT_GT(spinning->angularVelocity().magnitude(), 1);
    EXPECT_NEAR(frozen->velocity().z, 1, 1e-4f);
    EXPECT_EQ(frozen->angularVelocity(), Vector3::zero());
    Ticks(10);
    EXPECT_FALSE(spinning->transform()->rotation() == Quaternion::identity());
    EXPECT_TRUE(frozen->transform()->rotation() == Quaternion::identity());
}

TEST_F(RigidbodyTest, ExplosionFallsOffWithDistanceAndStopsAtTheRadius) {
    // Balls of radius 0.5 along +X: their nearest points are 0.5 closer than their centres.
    const float centres[] = {1.5f, 2.5f, 3.5f, 4.6f, 8};
    const float radius = 4;
    std::vector<Rigidbody*> balls;
    for (float x : centres) balls.push_back(Dynamic(Sphere("ball", {x, 0, 0}, 0.5f), 2, false));
    for (Rigidbody* rb : balls)
        rb->AddExplosionForce(20, Vector3::zero(), radius, 0, ForceMode::Impulse);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(centres[i]);
        const float nearest = centres[i] - 0.5f;
        // Linear falloff measured to the ball's nearest point, then divided by the mass of 2. The
        // first ball, at 1.5, has its nearest point at 1 and gets 20 * (1 - 1/4) / 2 = 7.5. The
        // ball at 4.6 comes no nearer than 4.1 and gets nothing.
        const float expected = nearest < radius ? 20 * (1 - nearest / radius) / 2 : 0;
        EXPECT_NEAR(balls[i]->velocity().x, expected, 1e-3f);
        EXPECT_NEAR(balls[i]->velocity().y, 0, 1e-4f);
    }
    // The upward modifier lowers the apparent blast and lifts what it pushes.
    Rigidbody* lifted = Dynamic(Sphere("lifted", {0, 0, 10}, 0.5f), 1, false);
    lifted->AddExplosionForce(10, {0, 0, 8}, 5, 3, ForceMode::Impulse);
    // With the blast taken from 3 below, the push points along (0, 3, 2), so y would be 1.5 times
    // z; the test asks for only a third of that.
    EXPECT_GT(lifted->velocity().y, 0.5f * lifted->velocity().z);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Rigidbody* crate = Dynamic(Box("crate", {0, 0.5f, 0}, {1, 1, 1}));
    Ticks(5);
    for (int i = 0; i < 100; ++i) {
        // Each target builds on the pose written back by the tick before. A move that was delayed
        // or dropped would leave the pusher short of -3 + 100 * 0.05 = 2.
        kinematic->MovePosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        Ticks(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 2.5f);  // shoved ahead of it
    EXPECT_NEAR(kinematic->velocity().x, 0.05f / kTick, 0.1f);
}

TEST_F(RigidbodyTest, BadSceneValuesAreLoggedAndReplaced) {
    // Must exist before the object is activated below, since the warnings are expected from that
    // point.
    LogCapture log;
    GameObject* go = GameObject::Create("broken");
    go->SetActive(false);  // as the scene loader fills fields before activation
    auto* box = go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    // Writing through the type registry bypasses SetSize and SetMass, so the bad values sit in the
    // fields until activation checks them.
    const TypeInfo& boxType = TypeRegistry::Of<BoxCollider>();
    *static_cast<Vector3*>(boxType.FindField("size")->access(box)) = {-1, 2, 2};
    *static_cast<float*>(TypeRegistry::Of<Rigidbody>().FindField("mass")->access(rb)) = -5;
    rb->SetUseGravity(false);
    go->SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "box size"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "mass"), 1);
    EXPECT_EQ(rb->mass(), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    // The replaced width of 1 puts the face at x = -0.5, which is 4.5 from the ray's start.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // the bad axis became 1
}

TEST_F(RigidbodyTest, InstantiatedCopiesCarryTheirBodySettingsIntoTheWorld) {
    GameObject* prefab = GameObject::Create("barrel");
    // The body exists before it has any shape, so the capsule added below must join it rather than
    // become a static collider.
    Rigidbody* original = prefab->AddComponent<Rigidbody>();  // body first, shape after
    original->SetMass(30);
    original->SetUseGravity(false);
    prefab->AddComponent<CapsuleCollider>()->SetHeight(1.2f);
    GameObject* copy = Object::Instantiate(prefab, {10, 0, 0}, Quaternion::identity());
    Rigidbody* rb = copy->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 30);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(copy->GetComponent<Collider>()->attachedRigidbody(), rb);
    RaycastHit hit;
    // Aimed at x = 10, where the copy stands, because the prefab itself is still in the world at
    // the origin. Half the height of 1.2 puts the top at 0.6.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 0.6f, 1e-3f);
    rb->AddForce({0, 0, 30}, ForceMode::Impulse);
    // 30 / 30 = 1 shows that the copied mass reached the simulation and not just the field behind
    // mass().
    EXPECT_NEAR(rb->velocity().z, 1, 1e-4f);
}

TEST_F(RigidbodyTest, TwoEnginesWithTheSameHistoryStepIdentically) {
    // Builds the same leaning pile in a new engine, steps it seedTicks frames and returns seven
    // floats per crate, position then rotation, 42 in all.
    auto run = [](int seedTicks) {
        EngineContext local(EngineOptions{.headless = true, .frameTime = kTick});
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        std::vector<Rigidbody*> crates;
        for (int i = 0; i < 6; ++i) {
            GameObject* c = GameObject::Create("crate");
            c->transform()->SetPosition({0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
            c->transform()->SetEulerAngles({10.0f * i, 20.0f * i, 0});
            c->AddComponent<BoxCollider>();
            crates.push_back(c->AddComponent<Rigidbody>());
        }
        crates[0]->AddForce({3, 0, 1}, ForceMode::Impulse);
        local.StepFrames(seedTicks);
        std::vector<float> state;
        for (Rigidbody* rb : crates) {
            const Vector3 p = rb->transform()->position();
            const Quaternion q = rb->transform()->rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return state;
    };
    const std::vector<float> first = run(120);
    // Compared without tolerance: a difference in the last bit of one float is a failure.
    EXPECT_EQ(first, run(120));
    // One tick fewer must give another state; otherwise the pile would have come to rest and the
    // equality above would prove little.
    EXPECT_NE(first, run(119));
}

}  // namespace
}  // namespace strike
