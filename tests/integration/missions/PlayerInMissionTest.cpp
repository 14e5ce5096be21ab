// The player rig in the game's own mission scenes: it lands, looks from eye height, is hurt
// by what it walks into and dies with the fade that opens the fail panel.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/GameTypes.h"
#include "game/core/BuildList.h"
#include "game/core/PrefKeys.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Runs the player rig in the missions at a fixed frame time, first at rest and then on its way to
// death. The second test drives the rig through its input component and puts a trigger volume in
// its path. Damage goes from that volume to the player, whose hit points, camera kick and flash
// are watched frame by frame until death; the fail panel must follow a little later.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

// A test hazard: a volume that hurts a player standing in it, once per `interval` seconds.
class Hazard : public Behaviour {
    STRIKE_TYPE(Hazard, Behaviour)
    float damage = 30;
    float interval = 0.5f;
    // An absolute game time; at 0 the first contact hurts at once.
    float nextHit = 0;
    void OnTriggerStay(Collider* other) override {
        // The volume may touch other colliders as well, so those without an FPSPlayer are passed
        // over.
        FPSPlayer* player = other->GetComponent<FPSPlayer>();
        if (!player || Time::time() < nextHit) return;
        // A hit at 3.0 s allows the next one from 3.5 s on, however many frames report the overlap
        // in between.
        nextHit = Time::time() + interval;
        player->ApplyDamage(damage);
    }
};

class PlayerInMissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        WritePref(keys::soundfx, kSettingOn);
        Random::InitState(11);
        // The flag is static and outlives the engine, so a value left by another test would carry
        // over.
        GUI_Controller::missionfailed = false;
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kGameData / "animations");
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    MemoryPrefsStore store;
    // At 0.02 s a frame, 2.5 s of stepping is about 125 frames.
    EngineContext engine{EngineOptions{.frameTime = 0.02f}};
};

TEST_F(PlayerInMissionTest, ThePlayerLandsOnTheGroundAndLooksFromEyeHeight) {
    for (const char* scene : {"GamePlay1", "GamePlay2", "GamePlaySnow", "GamePlayItaly"}) {
        SCOPED_TRACE(scene);
        LogCapture log;
        ASSERT_TRUE(engine.scenes().LoadNow(scene));
        engine.StepSeconds(2.5f);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        GameObject* player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        // The position is taken as the middle of the capsule, so half its height below it are the
        // feet.
        const float feet = player->transform()->position().y -
                           player->GetComponent<CapsuleCollider>()->height() / 2;
        EXPECT_NEAR(feet, 0, 0.03f);
        GameObject* eye = GameObject::Find("!!!FPS Camera/Main Camera");
        ASSERT_NE(eye, nullptr);
        EXPECT_NEAR(eye->transform()->position().y - feet, 1.84f, 0.03f);
        EXPECT_EQ(Camera::main(), eye->GetComponent<Camera>());
        // Only the rig's own camera looks at the mission, besides the minimap and weapon views.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("MainCamera").size(), 1u);
    }
}

TEST_F(PlayerInMissionTest, WalkingIntoAHazardFlashesKicksAndFinallyKills) {
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay1"));
    engine.StepSeconds(2.5f);
    GameObject* player = GameObject::FindWithTag("Player");
    auto* vitals = player->GetComponent<FPSPlayer>();
    Transform* eye = GameObject::Find("!!!FPS Camera/Main Camera")->transform();
    GameObject* hazard = GameObject::Create("Hazard");
    // The volume is 1.5 deep and centred 2.5 ahead, so its near face is 1.75 from the player's
    // centre and the player has to walk into it.
    hazard->transform()->SetPosition(player->transform()->position() + Vector3(0, 0, 2.5f));
    hazard->AddComponent<BoxCollider>()->SetSize({3, 3, 1.5f});
    // As a trigger it lets the player in instead of blocking the way, and OnTriggerStay is called.
    hazard->GetComponent<BoxCollider>()->SetIsTrigger(true);
    hazard->AddComponent<Hazard>();

    auto* input = player->GetComponent<InputControl>();
    input->moveY = 1;
    float worstKick = 0;
    bool flashed = false;
    // 200 frames are 4 s. If each hit takes its full 30 from 100, the fourth one kills (70, 40,
    // 10, -20), 1.5 s after the first.
    for (int i = 0; i < 200 && vitals->hitPoints >= 1; ++i) {
        engine.StepFrames(1);
        if (vitals->hitPoints < 100) input->moveY = 0;  // hurt: stays in it
        // The kick does not last, so the largest angle away from the rest pose is kept.
        worstKick =
            std::max(worstKick, Quaternion::Angle(Quaternion::identity(), eye->localRotation()));
        // The flash object exists only for a while, hence the null check, and one bright frame is
        // enough to count.
        if (GameObject* flash = GameObject::Find("PainFlash(Clone)"))
            flashed |= flash->GetComponent<RawImage>()->color.a > 0.9f;
    }
    EXPECT_TRUE(flashed);
    EXPECT_GT(worstKick, 5);
    // The loop may also end by running out of frames, so death is checked before the panel.
    ASSERT_LT(vitals->hitPoints, 1);
    EXPECT_EQ(GameObject::Find("MissionInterface/FailPanel"), nullptr);
    engine.StepSeconds(1.1f);
    // The fade raised missionfailed and the mission interface answered with its fail panel.
    EXPECT_NE(GameObject::Find("MissionInterface/FailPanel"), nullptr);
    // The flag is down again once the panel is open.
    EXPECT_FALSE(GUI_Controller::missionfailed);
}

}  // namespace
}  // namespace strike
