/*
 * Builds small scenes, steps them and compares what EventRecorder components heard with the
 * expected trigger and collision callbacks. A recorder keeps its callbacks in order in entries;
 * Sequence() folds repeats of a callback into one name, so Count() or the size of entries is
 * needed to prove how often something fired. Some exits are checked right after a deactivation and
 * others after further ticks, so the place of each step call is part of what is tested. Tests that
 * loop over cases build a separate EngineContext per case and step that one, not the fixture's.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "PhysicsFixture.h"

namespace strike {
namespace {

using Events = std::vector<std::string>;

// A pooled pickup: hides its object as soon as something enters it.
class HideOnTriggerEnter : public Behaviour {
    STRIKE_TYPE(HideOnTriggerEnter, Behaviour)
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
};

// Adds a shared trigger scene to the physics fixture. The four pointers stay null until
// TriggerScene() runs, so a test that skips it must build its own objects and recorders.
class EventTest : public PhysicsTest {
  protected:
    // A trigger box at the origin and a kinematic sphere that moves only when told.
    void TriggerScene() {
        zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        zoneLog = zone->AddComponent<EventRecorder>();
        // The sphere's right edge is at x = -4.5 and the zone's left face at x = -1, so nothing
        // overlaps until a test moves it.
        mover = Sphere("mover", {-5, 0, 0}, 0.5f);
        // The zone has no Rigidbody, so the mover's is the one that lets this pair report; two
        // static colliders stay silent. Being kinematic, it neither falls nor gets pushed out of
        // the zone.
        mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
        moverLog = mover->AddComponent<EventRecorder>();
    }

    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    EventRecorder* zoneLog = nullptr;
    EventRecorder* moverLog = nullptr;
};

TEST_F(EventTest, TriggerEntersStaysEveryTickAndExitsOnLeaving) {
    TriggerScene();
    Ticks(3);
    EXPECT_TRUE(zoneLog->entries.empty());

    // Setting the position jumps straight to the origin, so the overlap is first found in the next
    // tick: five ticks give one enter and four stays.
    mover->transform()->SetPosition({0, 0, 0});
    Ticks(5);
    EXPECT_EQ(zoneLog->Sequence(), (Events{"TriggerEnter", "TriggerStay"}));
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerStay"), 4);  // every tick after the first
    EXPECT_EQ(zoneLog->entries.front().other, "mover");
    EXPECT_EQ(moverLog->Sequence(), zoneLog->Sequence());  // both sides hear it
    EXPECT_EQ(moverLog->entries.front().other, "zone");

    // At x = 5 the sphere spans 4.5 to 5.5, well clear of the zone's face at x = 1.
    mover->transform()->SetPosition({5, 0, 0});
    Ticks(2);
    EXPECT_EQ(zoneLog->Sequence(), (Events{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(moverLog->Count("TriggerExit"), 1);
}

// Deactivation must deliver the exit inside SetActive, with no tick in between, while Destroy
// delivers it during the next frame.
TEST_F(EventTest, TriggerPartnersGetExitWhenABodyIsDestroyedOrDeactivated) {
    TriggerScene();
    mover->transform()->SetPosition({0, 0, 0});
    Ticks(2);

    mover->SetActive(false);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);  // at once
    mover->SetActive(true);
    // The mover wakes up still inside the zone, and that counts as a fresh entry, not as a
    // continued stay.
    Ticks(1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);

    Object::Destroy(mover);
    engine.StepFrames(1);  // gone at the end of this frame's update
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 2);
    // The count is frozen once the mover is gone; a pair left behind in the bookkeeping would
    // raise it during the next three ticks.
    const int stays = zoneLog->Count("TriggerStay");
    Ticks(3);
    EXPECT_EQ(zoneLog->Count("TriggerStay"), stays);
}

struct LeaveCase {
    const char* label;
    bool pickupMadeFirst;  // decides which side Bullet's pair reports first
};

// The pickup deactivates itself while the enter event is still being delivered. The player must
// hear its own enter before the exit whichever side is told first, so both orders are run.
TEST_F(EventTest, APickupHidingInItsEnterCallbackGivesThePlayerEnterThenExit) {
    const LeaveCase cases[] = {{"pickup made first", true}, {"player made first", false}};
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The builders take no engine argument, so this test relies on their objects landing in
        // the newest context. It must step local, since Ticks() would step the fixture's engine.
        EngineContext local(EngineOptions{.headless = true, .frameTime = kTick});
        GameObject* pickup = nullptr;
        GameObject* player = nullptr;
        for (int i = 0; i < 2; ++i) {
            // True makes the pickup at i = 0 and the player at i = 1. With false, i = 0 compares
            // true with false and makes the player first.
            if ((i == 0) == c.pickupMadeFirst) {
                pickup = Box("pickup", {0, 0, 0}, {1, 1, 1});
                pickup->GetComponent<Collider>()->SetIsTrigger(true);
                pickup->AddComponent<HideOnTriggerEnter>();
            } else {
                player = Sphere("player", {-5, 0, 0}, 0.5f);
                player->AddComponent<Rigidbody>()->SetIsKinematic(true);
            }
        }
        auto* log = player->AddComponent<EventRecorder>();
        local.StepFrames(1);
        player->transform()->SetPosition({0, 0, 0});
        local.StepFrames(3);
        EXPECT_FALSE(pickup->activeSelf());
        EXPECT_EQ(log->Sequence(), (Events{"TriggerEnter", "TriggerExit"}));
        // Sequence() would hide a repeated enter or exit, so the size proves there was exactly one
        // of each.
        EXPECT_EQ(log->entries.size(), 2u);
    }
}

TEST_F(EventTest, TurningAColliderIntoATriggerEndsTheCollisionBeforeTheTriggerBegins) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    // The crate's underside starts level with the floor's top at y = 0. Without gravity it stays
    // there while the floor is a trigger, instead of sinking through and ending the overlap by
    // itself.
    Dynamic(crate, 1, false);
    auto* log = crate->AddComponent<EventRecorder>();
    Ticks(3);
    floor->GetComponent<Collider>()->SetIsTrigger(true);
    Ticks(2);
    floor->GetComponent<Collider>()->SetIsTrigger(false);
    Ticks(2);
    EXPECT_EQ(log->Sequence(),
              (Events{"CollisionEnter", "CollisionStay", "CollisionExit", "TriggerEnter",
                      "TriggerStay", "TriggerExit", "CollisionEnter", "CollisionStay"}));
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
}

TEST_F(EventTest, StaticCollidersAloneNeverReport) {
    TriggerScene();
    // It spans x from 0 to 1 inside a zone that reaches from -1 to 1, so the silence comes from
    // both being static, not from a missing overlap.
    Box("crate", {0.5f, 0, 0}, {1, 1, 1});  // static, inside the static trigger
    Ticks(3);
    EXPECT_TRUE(zoneLog->entries.empty());
}

TEST_F(EventTest, CapsuleStandingOnABoxGetsContactsUnderItsFeet) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorLog = floor->AddComponent<EventRecorder>();
    GameObject* body = GameObject::Create("body");
    // With a total height of 2 the feet start at y = 0.5. Falling that far takes about 0.32 s, or
    // 16 ticks, and ends near 3.1 units per second, which leaves over 40 of the 60 ticks for
    // stays.
    body->transform()->SetPosition({1, 1.5f, 2});
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->SetHeight(2);
    capsule->SetRadius(0.5f);
    Rigidbody* rb = Dynamic(body, 70);
    rb->SetFreezeRotation(true);
    auto* log = body->AddComponent<EventRecorder>();

    Ticks(60);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(log->entries.front().what, "CollisionEnter");
    EXPECT_GT(log->entries.front().collision.relativeVelocity.magnitude(), 1.0f);  // it fell
    EXPECT_GT(log->Count("CollisionStay"), 30);
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.02f);

    const Collision& last = log->entries.back().collision;
    EXPECT_EQ(log->entries.back().what, "CollisionStay");
    EXPECT_EQ(last.collider, floor->GetComponent<Collider>());
    EXPECT_EQ(last.rigidbody, nullptr);
    // Without this check an empty contact list would skip the loop and pass unnoticed.
    ASSERT_FALSE(last.contacts.empty());
    for (const ContactPoint& p : last.contacts) {
        EXPECT_NEAR(p.point.y, 0, 0.02f);
        EXPECT_NEAR(p.point.x, 1, 0.1f);  // under the capsule's round bottom
        EXPECT_NEAR(p.point.z, 2, 0.1f);
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor towards the capsule
        EXPECT_EQ(p.thisCollider, capsule);
        EXPECT_EQ(p.otherCollider, floor->GetComponent<Collider>());
    }
    // The floor sees the same contact from its side.
    ASSERT_FALSE(floorLog->entries.empty());
    // Seen from the floor, the other side is the capsule's body and the normal points down, the
    // reverse of what the capsule was told.
    const Collision& seen = floorLog->entries.back().collision;
    EXPECT_EQ(seen.rigidbody, rb);
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts.front().normal.y, -1, 1e-3f);
}

// The root has the Rigidbody but no collider and the foot has the collider but no Rigidbody. Both
// objects get the callback, and the contact still names the foot's collider.
TEST_F(EventTest, ContactsOfAChildColliderReachTheBodyObjectToo) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = GameObject::Create("root");
    root->transform()->SetPosition({0, 1, 0});
    GameObject* foot = Box("foot", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
    foot->transform()->SetParent(root->transform());
    Dynamic(root);
    auto* rootLog = root->AddComponent<EventRecorder>();
    auto* footLog = foot->AddComponent<EventRecorder>();
    Ticks(50);
    EXPECT_EQ(rootLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(footLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(rootLog->entries.front().collision.contacts.front().thisCollider,
              foot->GetComponent<Collider>());
}

TEST_F(EventTest, CollisionExitWhenTheOtherBodyIsDeactivated) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorLog = floor->AddComponent<EventRecorder>();
    GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    Dynamic(crate);
    Ticks(10);
    ASSERT_EQ(floorLog->Count("CollisionEnter"), 1);
    crate->SetActive(false);
    // No tick has run since the deactivation, so the exit must already have been delivered.
    EXPECT_EQ(floorLog->entries.back().what, "CollisionExit");
    EXPECT_EQ(floorLog->entries.back().other, "crate");
}

struct IgnoreCase {
    const char* label;
    bool ignoreBeforeLanding;
};

TEST_F(EventTest, IgnoredLayerPairsPassThroughEachOther) {
    const IgnoreCase cases[] = {{"set before the bodies meet", true},
                                {"set while one rests on the other", false}};
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The second case has to land on the floor first, so it needs an engine where the first
        // case's ignored pair is not set.
        EngineContext local(EngineOptions{.headless = true, .frameTime = kTick});
        GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
        GameObject* crate = Box("crate", {0, 0.6f, 0}, {1, 1, 1}, 8);
        GameObject* control = Box("control", {3, 0.6f, 0}, {1, 1, 1}, 7);
        Dynamic(crate);
        Dynamic(control);
        auto* log = crate->AddComponent<EventRecorder>();
        if (c.ignoreBeforeLanding) Physics::IgnoreLayerCollision(8, 9);
        // A drop of 0.1 takes about 0.14 s, so 25 frames, half a second, are plenty to land and
        // settle.
        local.StepFrames(25);
        if (!c.ignoreBeforeLanding) {
            EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
            Physics::IgnoreLayerCollision(8, 9);
        }
        local.StepFrames(50);
        // The layers are given in the opposite order to show that the setting is symmetric.
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
        // One second of free fall covers about 4.9 units, so even the crate that had rested at 0.5
        // ends far below -2. The control on layer 7 shows that the floor still holds others.
        EXPECT_LT(crate->transform()->position().y, -2.0f);
        EXPECT_NEAR(control->transform()->position().y, 0.5f, 0.02f);
        EXPECT_EQ(log->Count("CollisionEnter") > 0, !c.ignoreBeforeLanding);
        (void)floor;
    }
}

TEST_F(EventTest, ALayerChangeAtRunTimeIsPickedUpAtTheNextTick) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
    GameObject* crate = Box("crate", {0, 0.6f, 0}, {1, 1, 1});
    Dynamic(crate);
    Physics::IgnoreLayerCollision(8, 9);
    Ticks(25);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // From layer 0 the crate was not covered by the ignored pair 8 and 9. In the 25 ticks after
    // the change it falls about 1.2 units, from 0.5 to roughly -0.7.
    crate->layer = 8;
    Ticks(25);
    EXPECT_LT(crate->transform()->position().y, -0.5f);
}

}  // namespace
}  // namespace strike
