/*
 * Drives a character controller through small scenes made of boxes and checks where it ends up,
 * what it reports and which callbacks fire. A test builds the scene, places the controller by its
 * feet, runs physics ticks and then reads position, velocity, flags or the recorded events. During
 * the ticks the Walker asks for the same speed again and again, so walls, slopes and ledges alone
 * decide how the path differs from a straight line. The slope and ledge tests give each case an
 * engine of its own, so nothing is left over from the case before.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "PhysicsFixture.h"
#include "engine/physics/CharacterController.h"

namespace strike {
namespace {

// Walks its controller at a fixed speed every physics tick.
class Walker : public Behaviour {
    STRIKE_TYPE(Walker, Behaviour)
    Vector3 speed;
    // Needs a CharacterController on the same object, since the result is used without a null
    // check; the fixture adds that component first.
    void FixedUpdate() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

class CharacterControllerTest : public PhysicsTest {
  protected:
    // A 2 m tall, 0.5 m radius controller with its feet at `feet`.
    CharacterController* Controller(const Vector3& feet, const Vector3& speed = {}) {
        GameObject* go = GameObject::Create("soldier");
        // The transform sits at the middle of the 2 m body, so it goes 1 m above the feet. FeetY
        // undoes the same offset.
        go->transform()->SetPosition(feet + Vector3(0, 1, 0));
        auto* cc = go->AddComponent<CharacterController>();
        go->AddComponent<Walker>()->speed = speed;
        // Points at the recorder of the controller created last; a second call replaces it.
        log = go->AddComponent<EventRecorder>();
        return cc;
    }
    float FeetY(const CharacterController* cc) const { return cc->transform()->position().y - 1; }

    EventRecorder* log = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStaysGrounded) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController* cc = Controller({0, 3, 0});
    // Five ticks are 0.1 s, far too short to fall 3 m, so the controller must still be in the air.
    Ticks(5);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, 0);
    Ticks(100);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(FeetY(cc), cc->skinWidth, 0.01f);  // resting on its skin
    const float rest = FeetY(cc);
    Ticks(50);
    EXPECT_TRUE(cc->isGrounded());
    // Guards against slow sinking or jitter while it stands still.
    EXPECT_NEAR(FeetY(cc), rest, 1e-4f);

    RaycastHit hit;  // others' rays hit it
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, cc);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall", {0, 1.5f, 3}, {40, 3, 1});  // face at z = 2.5
    CharacterController* cc = Controller({0, 0, 0}, {2, 0, 2});
    Ticks(100);  // two seconds
    const Vector3 p = cc->transform()->position();
    // The centre stops one radius (0.5) and one skin width short of the wall face.
    EXPECT_NEAR(p.z, 2.5f - 0.5f - cc->skinWidth, 0.02f);
    // Unhindered, 2 m/s for two seconds covers 4 m, so 3.5 leaves only a little room for loss
    // along the wall.
    EXPECT_GT(p.x, 3.5f);  // kept going along the wall
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().x, 2, 0.05f);
    EXPECT_NEAR(cc->velocity().z, 0, 0.05f);
}

TEST_F(CharacterControllerTest, ReportsEachHitWithItsMoveDirection) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall", {0, 1.5f, 3}, {40, 3, 1});
    Controller({0, 0, 0}, {0, 0, 3});
    Ticks(60);
    const EventRecorder::Entry* wallHit = nullptr;
    const EventRecorder::Entry* floorHit = nullptr;
    // Keeps the first hit on each object. The pointers into entries stay valid because no tick
    // runs after this, so the vector does not grow.
    for (const auto& e : log->entries) {
        if (e.other == "wall" && !wallHit) wallHit = &e;
        if (e.other == "floor" && !floorHit) floorHit = &e;
    }
    ASSERT_NE(wallHit, nullptr);
    ASSERT_NE(floorHit, nullptr);
    EXPECT_NEAR(Vector3::Distance(wallHit->hit.moveDirection, {0, 0, 1}), 0, 1e-3f);
    EXPECT_NEAR(wallHit->hit.normal.z, -1, 1e-2f);
    EXPECT_NEAR(wallHit->hit.point.z, 2.5f, 1e-2f);
    EXPECT_EQ(wallHit->hit.collider->gameObject()->name, "wall");
    // The floor hit reports straight down although the walk is along +Z: the downward part of the
    // motion carries its own direction.
    EXPECT_NEAR(floorHit->hit.moveDirection.y, -1, 1e-3f);
    EXPECT_NEAR(floorHit->hit.normal.y, 1, 1e-3f);
}

struct SlopeCase {
    const char* label;
    float degrees;
    bool climbs;
};

TEST_F(CharacterControllerTest, ClimbsWalkableSlopesAndStopsAtSteepOnes) {
    const SlopeCase cases[] = {{"gentle ramp", 30, true}, {"steep ramp", 60, false}};
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Objects made from here on belong to this newer engine, so it has to be stepped directly
        // instead of through the fixture's Ticks.
        EngineContext local(EngineOptions{.headless = true, .frameTime = kTick});
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        // A long thin board tilted about X, rising towards +Z from z = 2.
        GameObject* ramp = Box("ramp", {0, 0, 0}, {6, 0.2f, 20});
        ramp->transform()->SetRotation(Quaternion::Euler(-c.degrees, 0, 0));
        // Half the board's length along its own tilted axis. Shifting the centre by it puts the
        // low end at z = 2 on the floor; at 30 degrees this is (0, 5, 8.66), so the centre goes to
        // (0, 5, 10.66).
        const Vector3 up = ramp->transform()->rotation() * Vector3(0, 0, 10);
        ramp->transform()->SetPosition(Vector3(0, 0, 2) + up);
        CharacterController* cc = Controller({0, 0, 0}, {0, 0, 2});
        local.StepFrames(150);
        if (c.climbs) {
            EXPECT_GT(FeetY(cc), 1.0f);
        } else {
            EXPECT_LT(FeetY(cc), 0.4f);
            EXPECT_LT(cc->transform()->position().z, 2.5f);
        }
    }
}

struct LedgeCase {
    const char* label;
    float height;
    bool stepsUp;
};

TEST_F(CharacterControllerTest, StepsOntoLedgesNoHigherThanTheStepOffset) {
    const LedgeCase cases[] = {{"kerb", 0.2f, true}, {"wall-high box", 0.6f, false}};
    for (const LedgeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EngineContext local(EngineOptions{.headless = true, .frameTime = kTick});
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        // Centring the box at half its height rests it on the floor with its top at exactly
        // c.height.
        Box("ledge", {0, c.height / 2, 6}, {10, c.height, 6});  // front face at z = 3
        CharacterController* cc = Controller({0, 0, 0}, {0, 0, 2});
        local.StepFrames(150);
        if (c.stepsUp) {
            EXPECT_NEAR(FeetY(cc), c.height + cc->skinWidth, 0.02f);
            EXPECT_GT(cc->transform()->position().z, 4);
        } else {
            EXPECT_NEAR(FeetY(cc), cc->skinWidth, 0.02f);
            // Stopped in front of the face: clear of it, within about one skin width.
            EXPECT_LT(cc->transform()->position().z, 3 - 0.5f);
            // The 0.5 is the controller's radius. This lower bound shows that it really reached
            // the ledge and did not stop early.
            EXPECT_GT(cc->transform()->position().z, 3 - 0.5f - cc->skinWidth - 0.01f);
        }
    }
}

TEST_F(CharacterControllerTest, EntersTriggersButIsNotStoppedByThem) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* zone = Box("zone", {0, 1, 3}, {4, 2, 1});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    CharacterController* cc = Controller({0, 0, 0}, {0, 0, 2});
    Ticks(150);
    // The zone spans z = 2.5 to 3.5, and 150 ticks at 2 m/s cover about 6 m, so the controller
    // passes right through and the exit is recorded too.
    EXPECT_GT(cc->transform()->position().z, 5);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("CollisionEnter"), 0);  // controllers report hits instead
}

TEST_F(CharacterControllerTest, IgnoresItsOwnChildCollidersAndMovesNothingWhenDisabled) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController* cc = Controller({0, 0, 0});
    // This box overlaps the top of the controller's own body, so it would block the move below if
    // child colliders were not skipped.
    GameObject* head = Box("head", {0, 1.8f, 0.2f}, {0.4f, 0.4f, 0.4f});
    head->transform()->SetParent(cc->transform());
    Ticks(20);
    // Move takes a distance, not a speed: one call shifts the controller by the whole metre. The
    // Walker's speed is zero here, so nothing else changes z.
    cc->Move({0, 0, 1});
    EXPECT_NEAR(cc->transform()->position().z, 1, 1e-3f);

    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_NEAR(cc->transform()->position().z, 1, 1e-3f);
}

}  // namespace
}  // namespace strike
