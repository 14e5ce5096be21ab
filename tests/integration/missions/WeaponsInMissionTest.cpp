// The player's weapons in the game's own mission scenes: the shop gun is in hand with its
// stored rounds, it shoots a soldier, reloads and aims, the sidearm and the knife come up by
// their buttons, and the ammunition counters follow the weapon in hand.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/CharacterDamage.h"
#include "game/menus/carSelection.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Plays the weapons through the input component's fields, as button presses, and checks the gun's
// own state, the on-screen counters and the stored rounds against each other. Start picks the shop
// gun, loads the mission, lets it settle and fetches the player, input and inventory that the
// other helpers use, so it must come first in each test. Preferences for the ammunition have to be
// written before it, because the gun takes its rounds from them.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class WeaponsInMissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        WritePref(keys::soundfx, kSettingOn);
        Random::InitState(13);
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kGameData / "animations");
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        // The chosen gun is static, so it is put back for whichever test runs next.
        carSelection::carIndex = 0;
    }

    void Start(const char* scene, int carIndex) {
        // Set before the load, so that the scene starts with this gun.
        carSelection::carIndex = carIndex;
        ASSERT_TRUE(engine.scenes().LoadNow(scene));
        engine.StepSeconds(2.5f);
        // These are plain pointers into the loaded scene, so they are fetched again after each
        // load.
        player = GameObject::FindWithTag("Player");
        input = player->GetComponent<InputControl>();
        inventory = GameObject::Find("Weapon Sway/Weapons")->GetComponent<PlayerWeapons>();
    }
    // Looked up at each call, so it follows a switch of weapon, while a reference kept from an
    // earlier call stays with the old one.
    WeaponBehavior& InHand() { return *inventory->CurrentWeaponBehaviorComponent; }
    // Takes the button as a pointer to member, so one helper serves them all. It is held for two
    // frames; the release is seen only when the caller steps the engine again.
    void Press(bool InputControl::*button) {
        input->*button = true;
        engine.StepFrames(2);
        input->*button = false;
    }
    // A soldier `distance` ahead on the line of fire, its body at eye height.
    CharacterDamage* SoldierAhead(float distance) {
        Transform* eye = Camera::main()->transform();
        GameObject* soldier = Object::Instantiate(
            engine.GetSystem<TemplateLibrary>().Get("Soldier"),
            eye->position() + eye->forward() * distance - Vector3(0, 0.3f, 0), Quaternion());
        // Gives the new soldier two frames to start up before anyone shoots at it.
        engine.StepFrames(2);
        return soldier->GetComponent<CharacterDamage>();
    }

    MemoryPrefsStore store;
    EngineContext engine{EngineOptions{.frameTime = 0.02f}};
    GameObject* player = nullptr;
    InputControl* input = nullptr;
    PlayerWeapons* inventory = nullptr;
};

TEST_F(WeaponsInMissionTest, TheShopGunIsInHandInEveryMission) {
    for (const char* scene : {"GamePlay1", "GamePlay2", "GamePlaySnow", "GamePlayItaly"}) {
        SCOPED_TRACE(scene);
        LogCapture log;
        Start(scene, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Gun 0 of the shop has index 4 in the inventory; the two numberings differ.
        EXPECT_EQ(inventory->currentWeapon, 4);
        EXPECT_EQ(InHand().bulletsLeft, 30);
        EXPECT_EQ(InHand().ammo, 33);
        EXPECT_EQ(GUI_Controller::magzenebullets, 30);
        EXPECT_EQ(GUI_Controller::totalbullets, 33);
        EXPECT_EQ(inventory->aSources.size(), 2u);
    }
}

TEST_F(WeaponsInMissionTest, ShootReloadAimAndSwitch) {
    WritePref(keys::magazine(2), 50);
    // The first key holds all the rounds and this one the part in the clip, so 50 and 12 leave 38
    // in reserve.
    WritePref(keys::currentmagazine(2), 12);
    Start("GamePlay1", 2);  // the AK47
    WeaponBehavior& ak = InHand();
    ASSERT_EQ(ak.gameObject()->name, "AK47");
    EXPECT_EQ(ak.bulletsLeft, 12);
    EXPECT_EQ(ak.ammo, 38);

    // A Ref rather than a plain pointer, because the soldier may be destroyed when it dies and the
    // Ref then tests as empty.
    Ref<CharacterDamage> soldier = SoldierAhead(8);
    input->fireHold = true;
    engine.StepSeconds(0.5f);
    input->fireHold = false;
    // The trigger is released first, then a few frames pass so that the counters settle before
    // they are read.
    engine.StepFrames(3);
    EXPECT_TRUE(!soldier || soldier->hitPoints < 100);  // hurt, or already a ragdoll
    const int fired = 12 - ak.bulletsLeft;
    EXPECT_GE(fired, 4);
    EXPECT_EQ(GUI_Controller::magzenebullets, ak.bulletsLeft);

    Press(&InputControl::reloadPress);
    engine.StepSeconds(ak.reloadTime + 0.2f);
    EXPECT_EQ(ak.bulletsLeft, ak.bulletsPerClip);
    // The reload takes from the reserve only what the clip lacks. With a clip of 30 and 5 rounds
    // fired, 7 remain, 23 are taken and 15 stay in reserve.
    EXPECT_EQ(ak.ammo, 38 - (ak.bulletsPerClip - 12 + fired));
    EXPECT_EQ(GUI_Controller::totalbullets, ak.ammo);

    Press(&InputControl::zoomHold);  // a tap turns the zoom on and leaves it on
    engine.StepSeconds(1);
    EXPECT_TRUE(player->GetComponent<FPSPlayer>()->zoomed);
    EXPECT_TRUE(player->GetComponent<Ironsights>()->aimed());
    // A margin of 1 degree, since the view moves to the zoom over time.
    EXPECT_NEAR(Camera::main()->fieldOfView, ak.zoomFOV, 1);

    Press(&InputControl::selectWeap1Press);
    engine.StepSeconds(1);
    EXPECT_EQ(inventory->currentWeapon, 1);
    EXPECT_EQ(InHand().gameObject()->name, "M1911");
    EXPECT_EQ(GUI_Controller::magzenebullets, 7);
    // Changing weapon also ends the aiming left on above.
    EXPECT_FALSE(player->GetComponent<FPSPlayer>()->zoomed);

    Press(&InputControl::selectWeap2Press);
    engine.StepSeconds(1);
    WeaponBehavior& knife = InHand();
    ASSERT_EQ(knife.gameObject()->name, "Knife");
    Press(&InputControl::fireHold);
    engine.StepSeconds(0.5f);
    EXPECT_TRUE(knife.swingSide);  // one swing, from the left
    // The swing costs no round.
    EXPECT_EQ(knife.bulletsLeft, 1);

    // Leaving through the next level stores what the AK47 has left.
    inventory->UpdateAmmo();
    // The knife is in hand now, but the AK47's rounds are what must be stored, with reserve and
    // clip added up again as they were read at the start.
    EXPECT_EQ(ReadPref(keys::magazine(2)), ak.ammo + ak.bulletsLeft);
    EXPECT_EQ(ReadPref(keys::currentmagazine(2)), ak.bulletsLeft);
}

TEST_F(WeaponsInMissionTest, TheWeaponMovesWhenItReloadsAndWhenThePlayerSprints) {
    Start("GamePlay1", 3);  // the M4
    WeaponBehavior& m4 = InHand();
    Transform* mesh = m4.weaponMesh->transform();
    Transform* magazine = mesh->Find("MagWell/Magazine");
    ASSERT_NE(magazine, nullptr);
    // Leaves room in the clip, so that there is something to reload.
    m4.bulletsLeft = 10;
    Press(&InputControl::reloadPress);
    engine.StepSeconds(0.5f);
    EXPECT_LT(magazine->localPosition().y, -0.1f);  // the magazine is out
    EXPECT_GT(mesh->localEulerAngles().z, 10);      // the gun is rolled to take it
    // Half a second has already passed, so a full reload time from here ends well after the
    // reload.
    engine.StepSeconds(m4.reloadTime);
    EXPECT_NEAR(magazine->localPosition().y, 0, 1e-3f);
    // Euler angles can wrap, so a hair under zero may read as 359.9; DeltaAngle makes that a
    // difference of 0.1.
    EXPECT_NEAR(Mathf::DeltaAngle(mesh->localEulerAngles().z, 0), 0, 0.5f);

    Transform* pivot = m4.transform()->Find("Pivot");
    input->moveY = 1;
    input->sprintHold = true;
    engine.StepSeconds(1);
    EXPECT_FALSE(m4.canShoot);
    // The sign matters here: a raw angle of 330 comes out as -30, which passes.
    EXPECT_LT(Mathf::DeltaAngle(0, pivot->localEulerAngles().y), -20);  // carried across
    input->sprintHold = false;
    input->moveY = 0;
    engine.StepSeconds(1.5f);
    EXPECT_TRUE(m4.canShoot);
    EXPECT_NEAR(Mathf::DeltaAngle(0, pivot->localEulerAngles().y), 0, 0.5f);
}

TEST_F(WeaponsInMissionTest, ShotsLeaveSparksOnWalls) {
    Start("GamePlay1", 0);
    auto countSparks = [] {
        int n = 0;
        // Counts only root objects of the mission's scene, reached through an object known to be
        // in it; a spark parented to something else would be missed.
        for (GameObject* g : GameObject::Find("Weapon Sway")->scene()->GetRootGameObjects())
            n += g->name == "BulletSpark(Clone)";
        return n;
    };
    GameObject* wall = GameObject::Create("Wall");
    // Five ahead on the line of sight and 4 by 4 wide, so shots that stray a little still hit it.
    wall->transform()->SetPosition(Camera::main()->transform()->position() +
                                   Camera::main()->transform()->forward() * 5);
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.3f});
    // The wall gets two frames in the world before the first shot.
    engine.StepFrames(2);
    input->fireHold = true;
    engine.StepSeconds(0.3f);
    input->fireHold = false;
    EXPECT_GT(countSparks(), 0);
    engine.StepSeconds(1.5f);
    EXPECT_EQ(countSparks(), 0);  // they are short-lived
}

}  // namespace
}  // namespace strike
