// The first level of "GamePlay1" played to its kill target with the player's own weapon: the
// player walks up to each soldier of the first wave, turns the view onto him and holds the
// trigger until he falls; a refill wave shows on the radar once it is rebuilt.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/AnimationFiles.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/enemies/CharacterDamage.h"
#include "game/menus/carSelection.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "tests/integration/missions/GameDataFixture.h"

namespace strike {
namespace {

class FirstWaveTest : public testkit::GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(),
                           testkit::kGameData / "animations");
        Random::InitState(2024);
        carSelection::carIndex = 0;  // the MP5
        WritePref(keys::magazine(0), 400);
    }
    void TearDown() override {
        GameDataFixture::TearDown();
        carSelection::carIndex = 0;
    }

    // Stands the player `distance` units from the soldier, on the side facing the start.
    void WalkUpTo(GameObject* soldier, float distance) {
        GameObject* player = GameObject::FindWithTag("Player");
        const Vector3 from = soldier->transform()->position();
        Vector3 back = Vector3(0, 0, -4) - from;
        back.y = 0;
        player->transform()->SetPosition(from + back.normalized() * distance);
        engine.StepFrames(15);  // the camera settles on the player
    }

    // Turns the view a step towards `aim`, as a finger dragging on the look area would.
    static void TurnTowards(const Vector3& aim) {
        Transform* eye = Camera::main()->transform();
        const Vector3 want = (aim - eye->position()).normalized();
        const Vector3 have = eye->forward();
        Vector3 flatWant = want, flatHave = have;
        flatWant.y = flatHave.y = 0;
        const float yaw = Vector3::SignedAngle(flatHave, flatWant, Vector3::up());
        const float pitch = (std::asin(want.y) - std::asin(have.y)) * Mathf::Rad2Deg;
        GameObject::Find("!!!FPS Camera")->GetComponent<SmoothMouseLook>()->Turn(yaw, pitch);
    }
};

TEST_F(FirstWaveTest, AimedShotsKillTheFirstWaveOfLevelOneAndReachTheKillTarget) {
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay1"));
    engine.StepSeconds(2.5f);  // the weapon is up
    ASSERT_EQ(GameController::enemiesShouldDie, 6);
    ASSERT_EQ(GUI_Controller::KilledAnimals, 0);
    GameObject* player = GameObject::FindWithTag("Player");
    player->GetComponent<FPSPlayer>()->hitPoints = 1e6f;  // the squad shoots back
    InputControl* input = player->GetComponent<InputControl>();
    const WeaponBehavior& gun = *GameObject::Find("Weapon Sway/Weapons")
                                     ->GetComponent<PlayerWeapons>()
                                     ->CurrentWeaponBehaviorComponent;
    const int roundsAtStart = gun.bulletsLeft + gun.ammo;
    std::vector<GameObject*> wave = GameObject::FindGameObjectsWithTag("Flesh");
    ASSERT_EQ(wave.size(), 6u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Blip").size(), 12u);

    for (std::size_t i = 0; i < wave.size(); ++i) {
        Ref<GameObject> soldier = wave[i];
        // Every other soldier is shot in the head.
        const char* part = i % 2 == 0 ? "SolderModel/Chest/Head" : "SolderModel/Chest";
        WalkUpTo(soldier.get(), 7);
        for (int frame = 0; soldier && frame < 600; ++frame) {
            TurnTowards(soldier->transform()->Find(part)->position());
            input->fireHold = frame > 10;  // once the view is on him
            engine.StepFrames(1);
        }
        input->fireHold = false;
        engine.StepFrames(3);
        EXPECT_FALSE(soldier) << "soldier " << i << " still stands";
    }
    EXPECT_EQ(GUI_Controller::KilledAnimals, GameController::enemiesShouldDie);
    EXPECT_EQ(GameController::waveIndexCounter, 6);
    // Three head hits or seven body hits of 16 each fell a soldier.
    EXPECT_GE(roundsAtStart - (gun.bulletsLeft + gun.ammo), 3 * 3 + 3 * 7);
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
