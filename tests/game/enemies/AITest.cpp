/*
 * Clones hierarchies that contain a soldier and checks where the reference in AI::FPSWalker ends
 * up. One brain serves both halves of the test: its walker first lies outside the cloned soldier
 * and is then replaced by one inside the cloned squad.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "game/GameTypes.h"
#include "game/enemies/AI.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace strike {
namespace {

TEST(AITest, ACopiedSoldierKeepsItsPlayerWalkerOrPointsAtTheCopiedOne) {
    RegisterGameTypes();
    EngineContext engine;
    GameObject* player = GameObject::Create("Player");
    auto* walker = player->AddComponent<FPSRigidBodyWalker>();
    GameObject* squad = GameObject::Create("Squad");
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetParent(squad->transform());
    auto* brain = soldier->AddComponent<AI>();
    brain->FPSWalker = walker;

    // A reference outside the copied hierarchy stays.
    AI* copy = Object::Instantiate(soldier)->GetComponent<AI>();
    EXPECT_EQ(copy->FPSWalker.get(), walker);

    // One inside is re-pointed to the copy.
    GameObject* decoy = GameObject::Create("Decoy");
    decoy->transform()->SetParent(squad->transform());
    // The decoy is a sibling of the soldier, so their common parent has to be cloned to bring both
    // ends of this reference into one copy.
    brain->FPSWalker = decoy->AddComponent<FPSRigidBodyWalker>();
    GameObject* squadCopy = Object::Instantiate(squad);
    AI* inner = squadCopy->transform()->Find("Soldier")->GetComponent<AI>();
    EXPECT_EQ(inner->FPSWalker.get(),
              squadCopy->transform()->Find("Decoy")->GetComponent<FPSRigidBodyWalker>());
}

}  // namespace
}  // namespace strike
