// The first level of "GamePlay1" played to its kill target: the player walks up to each
// soldier of the first wave and shoots him from the camera, the shots landing as the player's
// weapons land theirs (a body hit takes the weapon's damage, a head hit three times it).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/GameData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/enemies/CharacterDamage.h"
#include "game/mission_ui/GUI_Controller.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";
constexpr float kWeaponDamage = 35;  // three body hits or one head hit kill a soldier
const LayerMask kShotMask = LayerMask::Of(0, layers::kProps, layers::kSightBlock,
                                          layers::kEnemyBody, layers::kHeadAndProps);

class FirstWaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
        Random::InitState(2024);
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // Stands the player `distance` units from the soldier, on the side facing the start.
    void WalkUpTo(GameObject* soldier, float distance) {
        GameObject* player = GameObject::FindWithTag("Player");
        Vector3 from = soldier->transform()->position();
        Vector3 back = Vector3(0, 0, -4) - from;
        back.y = 0;
        player->transform()->SetPosition(from + back.normalized() * distance + Vector3(0, 0.1f, 0));
        engine.StepFrames(15);  // the camera settles on the player
    }

    // One shot from the camera at `aim`, landing as the weapons land theirs. True on a hit.
    static bool ShootAt(const Vector3& aim) {
        const Vector3 origin = Camera::main()->transform()->position();
        const Vector3 direction = (aim - origin).normalized();
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, 100, kShotMask)) return false;
        GameObject* struck = hit.collider->gameObject();
        if (struck->layer == layers::kEnemyBody) {
            if (auto* enemy = struck->GetComponent<CharacterDamage>()) {
                enemy->ApplyDamage(kWeaponDamage, direction, origin);
                return true;
            }
        } else if (struck->layer == layers::kHeadAndProps) {
            GameObject* root = struck->transform()->root()->gameObject();
            if (auto* enemy = root->GetComponent<CharacterDamage>()) {
                enemy->HeadShotDamage(3 * kWeaponDamage, direction, origin);
                return true;
            }
        }
        return false;
    }

    MemoryPrefsStore store;
    EngineContext engine;
};

TEST_F(FirstWaveTest, AimedShotsKillTheFirstWaveOfLevelOneAndReachTheKillTarget) {
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay1"));
    engine.StepFrames(2);
    GUI_Controller::KilledAnimals = 0;  // the mission display resets it as the mission starts
    ASSERT_EQ(GameController::enemiesShouldDie, 6);
    std::vector<GameObject*> wave = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(wave.size(), 6u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Blip").size(), 12u);

    int shots = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        Ref<GameObject> soldier = wave[i];
        const bool headShots = i % 2 == 0;
        WalkUpTo(soldier.get(), 7);
        for (int attempt = 0; soldier && attempt < 20; ++attempt) {
            const char* part = headShots ? "SolderModel/Chest/Head" : "SolderModel/Chest";
            ShootAt(soldier->transform()->Find(part)->position());
            ++shots;
            engine.StepFrames(6);
        }
        EXPECT_FALSE(soldier) << "soldier " << i << " still stands";
    }
    EXPECT_EQ(GUI_Controller::KilledAnimals, GameController::enemiesShouldDie);
    EXPECT_EQ(GameController::waveIndexCounter, 6);
    EXPECT_EQ(shots, 3 * 1 + 3 * 3);  // every shot landed: one per head, three per body
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Flesh").empty());
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Blip").empty());  // gone with their soldiers
    EXPECT_TRUE(GameObject::Find("SoldierRagdoll(Clone)") ||
                GameObject::Find("SoldierBurstRagdoll(Clone)"));
}

TEST_F(FirstWaveTest, ASoldierOfARefillWaveShowsOnTheRadarAfterTheRebuild) {
    WritePref(keys::currentLevel, 7);  // 14 kills with a pack of 13
    WritePref(keys::minimap, kSettingOn);
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay1"));
    engine.StepFrames(2);
    std::vector<GameObject*> wave = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(wave.size(), 13u);
    for (GameObject* soldier : wave) {  // one death a frame, as shots come
        soldier->GetComponent<CharacterDamage>()->HeadShotDamage(300, {0, 0, 1}, {0, 2, -4});
        engine.StepFrames(1);
    }
    // The thirteenth death brought one more soldier, and the radar was built again for him.
    const std::vector<GameObject*> refill = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(refill.size(), 1u);
    const std::vector<GameObject*> blips = GameObject::FindGameObjectsWithTag("Blip");
    ASSERT_EQ(blips.size(), 2u);
    for (GameObject* blip : blips) EXPECT_EQ(blip->transform()->parent(), refill[0]->transform());
    // His route went with the first of his name, so he stands watch where he appeared.
    EXPECT_FALSE(refill[0]->GetComponent<AI>()->curWayPoint);
    // Once the radar places blips, one of his shows: near, or on the rim.
    engine.StepSeconds(2);
    EXPECT_NE(blips[0]->layer == layers::kRadar, blips[1]->layer == layers::kRadar);
}

}  // namespace
}  // namespace strike
