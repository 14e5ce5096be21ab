/*
 * Stacks hundreds of static colliders in one spot and checks which overlaps the physics world
 * tracks as pairs. One test expects none among the static colliders, at rest or moved by their
 * transforms. The other drops moving bodies into the same stack and expects pairs with all of it,
 * plus one enter event each in the trigger's recorder. Counts are read after a tick.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "PhysicsFixture.h"
#include "engine/physics/CharacterController.h"

namespace strike {
namespace {

class StaticPairsTest : public PhysicsTest {
  protected:
    static constexpr int kCrates = 300;

    // A stack of crates all in one place, as a careless level might have, with a trigger
    // among them.
    void StackedCrates() {
        for (int i = 0; i < kCrates; ++i) Box("crate", {0, 0, 0}, {1, 1, 1});
        zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        zoneLog = zone->AddComponent<EventRecorder>();
    }

    GameObject* zone = nullptr;
    EventRecorder* zoneLog = nullptr;
};

TEST_F(StaticPairsTest, OverlappingStaticCollidersMakeNoPairs) {
    StackedCrates();
    Ticks(2);
    EXPECT_EQ(world.bodyCount(), kCrates + 1u);
    // Unfiltered, 301 bodies in one place would give 301 * 300 / 2 = 45150 pairs.
    EXPECT_EQ(world.overlappingPairCount(), 0u);

    // Moved by their transforms they stay static, and still make none.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Untagged"))
        g->transform()->SetPosition({0.1f, 0, 0});
    Ticks(2);
    EXPECT_EQ(world.overlappingPairCount(), 0u);
}

TEST_F(StaticPairsTest, WhatMovesAmongStaticCollidersStillPairsWithEachAndTriggers) {
    StackedCrates();
    Ticks(1);
    struct Mover {
        const char* name;
        void (*make)(GameObject&);
    };
    const Mover movers[] = {
        {"dynamic", [](GameObject& g) { g.AddComponent<Rigidbody>()->SetUseGravity(false); }},
        {"kinematic", [](GameObject& g) { g.AddComponent<Rigidbody>()->SetIsKinematic(true); }},
    };
    std::size_t expectedPairs = 0;
    int added = 0;
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.name);
        GameObject* body = Sphere(m.name, {0, 0, 0}, 0.4f);
        // Without this component the sphere would be one more static collider and add no pairs.
        m.make(*body);
        Ticks(1);
        // Earlier movers stay in the stack, so the total accumulates: 301 after the first, 301 +
        // 302 = 603 after the second. Here added still excludes the current mover; it is raised
        // below.
        expectedPairs += kCrates + 1 + added;  // every crate, the trigger, the movers before
        EXPECT_EQ(world.overlappingPairCount(), expectedPairs);
        EXPECT_EQ(zoneLog->Count("TriggerEnter"), ++added);
        EXPECT_EQ(zoneLog->entries.back().other, m.name);
    }
    GameObject* walker = GameObject::Create("walker");
    walker->AddComponent<CharacterController>();
    Ticks(1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 3);
    EXPECT_EQ(zoneLog->entries.back().other, "walker");
}

}  // namespace
}  // namespace strike
