/*
 * Checks the static Physics queries (rays, lines, sphere and capsule casts, overlaps) against
 * boxes whose faces lie at easily computed places. Many tests query right after building the
 * scene, since new colliders can be found without a tick. Others step or sync on purpose to show
 * when transform changes, parenting and destruction reach the physics world. Expected distances
 * run to the near face of a box, not to its centre.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace strike {
namespace {

class QueryTest : public PhysicsTest {
  protected:
    // Three unit boxes along +Z at 5, 10 and 15.
    void Row() {
        Box("near", {0, 0, 5}, {1, 1, 1});
        Box("middle", {0, 0, 10}, {1, 1, 1});
        Box("far", {0, 0, 15}, {1, 1, 1});
    }
};

// One ray and its expected result. A null collider means the ray must miss, and distance and
// normal are then not compared.
struct RayCase {
    const char* label;
    Vector3 origin;
    Vector3 direction;
    const char* collider;
    float distance;
    Vector3 normal;
};

TEST_F(QueryTest, RaycastReportsTheNearestBoxWithDistanceAndNormal) {
    Row();
    // Faces lie 0.5 from the centres: from z = 20 back to the far box's face at 15.5 is 4.5. That
    // ray's direction has length 2, which shows that distance is measured in world units and not
    // in multiples of the direction. The sideways ray at z = 7.5 passes between faces at 5.5 and
    // 9.5.
    const RayCase cases[] = {
        {"forward hits the first", {0, 0, 0}, {0, 0, 1}, "near", 4.5f, {0, 0, -1}},
        {"backward hits the last", {0, 0, 20}, {0, 0, -2}, "far", 4.5f, {0, 0, 1}},
        {"down onto the middle", {0, 6, 10}, {0, -1, 0}, "middle", 5.5f, {0, 1, 0}},
        {"sideways between boxes", {-3, 0, 7.5f}, {1, 0, 0}, nullptr, 0, {}},
        {"off centre onto the far face", {0.4f, 0, 19}, {0, 0, -1}, "far", 3.5f, {0, 0, 1}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(found, c.collider != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction.normalized() * c.distance),
                    0, 1e-3f);
        // With no Rigidbody involved the hit's transform is the collider's own; for a collider
        // under a body it is the body's.
        EXPECT_EQ(hit.transform, hit.collider->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(QueryTest, RaycastStopsAtMaxDistanceAndRaycastAllSortsByDistance) {
    Row();
    // The near face is at z = 4.5, so a limit of 4.4 stops short of it and 4.6 reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));

    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "near");
    EXPECT_EQ(all[1].collider->gameObject()->name, "middle");
    EXPECT_EQ(all[2].collider->gameObject()->name, "far");
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);
    // A zero direction gives no ray to follow, and the result is an empty list.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

// Settings for the near box and the query, with the name of the box the ray must hit. The far box
// is the same in each case.
struct FilterCase {
    const char* label;
    int nearLayer;
    bool nearIsTrigger;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    // Matters only when triggers is UseGlobal; Ignore and Collide decide for themselves.
    bool globalHitsTriggers;
    const char* expected;
};

TEST_F(QueryTest, LayerMaskAndTriggerSettingsChooseWhatARayHits) {
    const FilterCase cases[] = {
        {"plain box on the default mask", 0, false, kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, true, "near"},
        {"Ignore Raycast layer is skipped by default", kIgnoreRaycastLayer, false,
         kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "far"},
        {"mask of only the far box's layer", 0, false, LayerMask(1u << 9),
         QueryTriggerInteraction::UseGlobal, true, "far"},
        {"mask of only the near box's layer", 8, false, LayerMask(1u << 8),
         QueryTriggerInteraction::UseGlobal, true, "near"},
        {"triggers hit by default", 0, true, kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, true, "near"},
        {"trigger ignored on request", 0, true, kDefaultRaycastLayers,
         QueryTriggerInteraction::Ignore, true, "far"},
        {"trigger ignored by the global setting", 0, true, kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, false, "far"},
        {"Collide overrides the global setting", 0, true, kDefaultRaycastLayers,
         QueryTriggerInteraction::Collide, false, "near"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* nearBox = Box("near", {0, 0, 5}, {1, 1, 1}, c.nearLayer);
        nearBox->GetComponent<Collider>()->SetIsTrigger(c.nearIsTrigger);
        // Stands behind the near box on layer 9, so a filtered near box shows up as a hit on "far"
        // and not as a plain miss.
        GameObject* farBox = Box("far", {0, 0, 10}, {1, 1, 1}, 9);
        // Set in each case because the cases share the fixture's engine and would inherit the
        // previous value.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers));
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);

        // The next case puts new boxes in the same places, so these must leave the world first.
        // Deactivation does that without a tick.
        nearBox->SetActive(false);
        farBox->SetActive(false);
    }
}

// Both arguments are end points, not an origin and a direction. The wall is 0.2 thick around z =
// 5, so its front is at 4.9, and its top is at y = 2.
TEST_F(QueryTest, LinecastIsBlockedOnlyByWhatLiesBetweenItsEnds) {
    Box("wall", {0, 1, 5}, {4, 2, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4.8f}));  // ends short of it
    EXPECT_FALSE(Physics::Linecast({0, 3, 0}, {0, 3, 10}));    // passes over it
    EXPECT_FALSE(Physics::Linecast({0, 1, 5}, {0, 1, 10}));    // starts inside it
    // The mask holds only layer 5, while the wall is on layer 0.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, LayerMask(1u << 5)));
}

TEST_F(QueryTest, CapsuleCastAndOverlapsAgainstABox) {
    Box("crate", {0, 0.5f, 5}, {1, 1, 1});
    Box("distant", {20, 0.5f, 0}, {1, 1, 1});

    RaycastHit hit;
    // Caps at heights 0.5 and 1.5, radius 0.5: the front reaches z = 0.5 at the start.
    ASSERT_TRUE(Physics::CapsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "crate");
    // The crate's front face is at z = 4.5 and the capsule's front at 0.5, which leaves 4.0 to
    // travel. The same cast limited to 3.9 must miss.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
    EXPECT_FALSE(Physics::CapsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, hit, 3.9f));
    // Passing above the crate: the lower cap clears its top.
    EXPECT_FALSE(Physics::CapsuleCast({0, 1.6f, 0}, {0, 2.6f, 0}, 0.5f, {0, 0, 1}, hit, 10));
    // A sphere cast is the degenerate capsule.
    ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, hit, 10));
    // The sphere's front starts at z = 0.25, so it travels 4.5 - 0.25 = 4.25.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);

    // At z = 4 a radius of 0.6 reaches 4.6, past the face at 4.5; at z = 3 it reaches only 3.6.
    EXPECT_TRUE(Physics::CheckCapsule({0, 0.5f, 4}, {0, 2, 4}, 0.6f));
    EXPECT_FALSE(Physics::CheckCapsule({0, 0.5f, 3}, {0, 2, 3}, 0.6f));
    EXPECT_TRUE(Physics::CheckCapsule({0, 1.2f, 5}, {0, 1.2f, 5}, 0.3f));  // a sphere on top

    const std::vector<Collider*> inRange = Physics::OverlapSphere({0, 0.5f, 3}, 2.0f);
    ASSERT_EQ(inRange.size(), 1u);
    EXPECT_EQ(inRange[0]->gameObject()->name, "crate");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 3}, 2.0f, LayerMask(1u << 4)).empty());
    // The crate's nearest point is about 10.5 away, the square root of 9.5 squared plus 4.5
    // squared, and the distant box is 9.5 away, so a radius of 11 takes in both.
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 11).size(), 2u);
}

// The room encloses both starting shapes completely. Neither cast may report it, not even where it
// leaves through the far wall, so the first hit is the box outside.
TEST_F(QueryTest, CastsIgnoreCollidersTheyStartIn) {
    Box("room", {0, 0, 0}, {2, 2, 2});
    Box("outside", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "outside");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "outside");
}

TEST_F(QueryTest, CollidersUnderOneBodyAreOneCompoundAndReportTheirOwnCollider) {
    GameObject* cart = Box("cart", {0, 0, 0}, {1, 1, 1});
    GameObject* mast = Box("mast", {3, 0, 0}, {1, 1, 1});
    mast->transform()->SetParent(cart->transform());
    // Taken while both boxes are still separate static bodies, so the later checks do not depend
    // on how many bodies the world holds otherwise.
    const std::size_t before = world.bodyCount();
    Rigidbody* rb = Dynamic(cart, 2, false);
    EXPECT_EQ(world.bodyCount(), before - 1);  // two static boxes became one body

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    // The hit names the part that was struck, while its rigidbody and transform belong to the
    // object that carries the body.
    EXPECT_EQ(hit.collider, mast->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, cart->transform());
    EXPECT_EQ(mast->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 1e-4f);  // between two equal boxes

    rb->SetEnabled(false);  // without a body they are static colliders again
    EXPECT_EQ(world.bodyCount(), before);
    EXPECT_EQ(mast->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}));
}

// Runs with a solid and a trigger collider, since both must leave the compound when their
// transform leaves the hierarchy.
TEST_F(QueryTest, AColliderTakenOutFromUnderItsBodyStaysWhereItsTransformIs) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger collider" : "solid collider");
        EngineContext local(EngineOptions{.headless = true, .frameTime = kTick});
        GameObject* cart = Box("cart", {0, 0, 0}, {1, 1, 1});
        GameObject* door = Box("door", {3, 0, 0}, {1, 1, 1});
        Collider* doorCollider = door->GetComponent<Collider>();
        doorCollider->SetIsTrigger(trigger);
        door->transform()->SetParent(cart->transform());
        Rigidbody* rb = Dynamic(cart, 2, false);
        ASSERT_EQ(doorCollider->attachedRigidbody(), rb);
        local.StepFrames(1);

        door->transform()->SetParent(nullptr);
        // The cart moves only after the door is unparented; the other way round the door's
        // transform would be carried along. A door still stuck in the compound would be found at z
        // = 10.
        cart->transform()->SetPosition({0, 0, 10});
        local.StepFrames(1);
        EXPECT_EQ(doorCollider->attachedRigidbody(), nullptr);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider, doorCollider);
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_FALSE(Physics::Raycast({3, 5, 10}, {0, -1, 0}));  // it no longer rides along
    }
}

TEST_F(QueryTest, DeactivatedAndDestroyedCollidersLeaveTheWorldThatFrame) {
    GameObject* box = Box("box", {0, 0, 5}, {1, 1, 1});
    GameObject* other = Box("other", {0, 0, 8}, {1, 1, 1});
    box->SetActive(false);
    // The limit of 6 keeps the ray short of the other box, whose front is at z = 7.5, so it cannot
    // stand in for the missing one.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 6));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 6));

    Object::Destroy(other);
    // Starts at z = 6, behind the first box, so only the one being destroyed can be hit.
    EXPECT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, 5));  // until the frame's end
    engine.StepFrames(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, 5));
}

TEST_F(QueryTest, StaticCollidersFollowTheirTransformAtTheNextTick) {
    GameObject* box = Box("door", {0, 0, 5}, {1, 1, 1});
    box->transform()->SetPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // not synced yet
    Ticks(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    box->transform()->SetLocalScale({1, 1, 4});  // scale reshapes the box
    // Brings the new scale into the world without a tick. A depth of 4 around z = 8 puts the front
    // face at 6.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    EXPECT_NEAR(box->GetComponent<Collider>()->bounds().size().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace strike
