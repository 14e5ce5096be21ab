// One mission from start to result in the game's own scenes, headless: the wave falls, the
// win panel opens and pays, and its buttons move the campaign on.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/ads/AndroidTool.h"
#include "game/core/BuildList.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/CharacterDamage.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/FPSPlayer.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingPhoneHost.h"
#include "tests/support/GameConfigScope.h"

namespace strike {
namespace {

// Plays missions from load to result without a window: soldiers are killed by direct damage calls,
// while panel buttons and pause are worked by scripted taps. Load brings up a scene and fetches
// its GUI_Controller, KillTheWave fells the soldiers, and stepped time lets the panels open and
// count. The checks follow the result through the kill counters, the shown texts and the stored
// coins and level progress. Preferences that choose a level must be written before Load.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class MissionResultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        // A fixed seed makes the random choices of a mission the same on every run.
        Random::InitState(5);
        // The build list is set before any scene loads, so that the panel buttons can move on to
        // other scenes.
        engine.scenes().SetBuildList(GameBuildList());
        UseGameData(engine, kGameData);
        // The menu is not under test: an empty scene stands in where the game has none.
        engine.scenes().builders().Register("Main", [](Scene&) {});
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kGameData / "animations");
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // The ui pointer belongs to the scene loaded here. Once a button has changed the scene, it
    // must not be used again until another Load.
    void Load(const char* scene) {
        ASSERT_TRUE(engine.scenes().LoadNow(scene));
        engine.StepFrames(2);
        ui = GameObject::Find("MissionInterface")->GetComponent<GUI_Controller>();
    }
    static std::string Shows(const char* path) {
        GameObject* part = GameObject::Find(path);
        // A hidden or absent object yields a readable text, so a comparison fails with a clear
        // message instead of a null access.
        return part ? part->GetComponent<Text>()->text : "(hidden)";
    }
    void Tap(Vector2 at) {
        input.TouchDown(0, at);
        engine.StepFrames(1);
        input.TouchUp(0);
        engine.StepFrames(1);
    }
    // Every soldier of the wave takes a head shot, one every quarter of a second.
    int KillTheWave() {
        int shot = 0;
        // The list is taken once, before the first shot, so soldiers that appear later are neither
        // hit nor counted.
        for (GameObject* soldier : GameObject::FindGameObjectsWithTag("Flesh")) {
            auto* body = soldier->GetComponent<CharacterDamage>();
            // Tagged objects without a CharacterDamage are passed over and do not add to the
            // count.
            if (!body) continue;
            body->HeadShotDamage(300, Vector3::forward(), Vector3::zero());
            ++shot;
            // Time runs on between shots, so the deaths are handled one by one; a wave of 15 takes
            // 3.75 seconds.
            engine.StepSeconds(0.25f);
        }
        return shot;
    }

    // The store, the config scope and the phone come before the engine, so they exist when it is
    // built and outlive it.
    MemoryPrefsStore store;
    testkit::GameConfigScope config{"{}"};
    RecordingPhoneHost phone;
    // With a fixed frame of 0.02 s, stepping one second runs about 50 frames, whatever the speed
    // of the machine.
    EngineContext engine{EngineOptions{.frameTime = 0.02f}};
    ScriptedInput& input = ScriptedInput::Install(engine);
    GUI_Controller* ui = nullptr;
};

TEST_F(MissionResultTest, TheFirstLevelIsWonPaidAndTheNextOneNeedsNineKills) {
    LogCapture log;
    Load("GamePlay1");
    EXPECT_EQ(GameController::enemiesShouldDie, 6);
    EXPECT_EQ(Shows("MissionInterface/Kills/Count"), "0/6");
    EXPECT_EQ(Shows("MissionInterface/Health/Life"), "100 / 100 ");
    EXPECT_EQ(ui->LevelMult, 1);

    EXPECT_EQ(KillTheWave(), 6);
    EXPECT_EQ(GUI_Controller::KilledAnimals, 6);
    EXPECT_EQ(Shows("MissionInterface/Kills/Count"), "6/6");
    // The win is not handled at once: a quarter of a second after the last kill the flag is still
    // unset, and the panel opens during the two seconds that follow.
    EXPECT_FALSE(ui->calledOnce);
    engine.StepSeconds(2);
    ASSERT_NE(GameObject::Find("MissionInterface/WinPanel"), nullptr);
    EXPECT_EQ(GameObject::Find("MissionControls"), nullptr);  // the controls make way
    // Six kills at 10 coins each with a LevelMult of 1 make 60, stored by the time the panel is
    // open.
    EXPECT_EQ(ReadPref(keys::TotalCoins), 60);
    // The panel's amounts are read only after this further wait, though the coins are already
    // stored.
    engine.StepSeconds(3.1f);
    EXPECT_EQ(Shows("MissionInterface/WinPanel/Window/Reward/Amount"), "60");
    EXPECT_EQ(Shows("MissionInterface/WinPanel/Window/Balance/Amount"), "60");
    EXPECT_FALSE(PlayerPrefs::HasKey("level1"));  // progress waits for the way out

    // The button, not the win itself, writes the progress: level 1 gets 3 and the current level
    // becomes 2, after which the same scene is loaded again for the new level.
    Tap({795, 200});  // NEXT LEVEL
    EXPECT_EQ(ReadPref(keys::level(1)), 3);
    EXPECT_EQ(ReadPref(keys::currentLevel), 2);
    engine.StepFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay1");
    EXPECT_EQ(GameController::enemiesShouldDie, 9);
    EXPECT_EQ(GUI_Controller::KilledAnimals, 0);
    EXPECT_EQ(Shows("MissionInterface/Kills/Count"), "0/9");
    EXPECT_EQ(GameObject::Find("MissionInterface/WinPanel"), nullptr);
    // Loading the next level must not pay the reward a second time.
    EXPECT_EQ(ReadPref(keys::TotalCoins), 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MissionResultTest, TheSpecialCampaignWonAtLevelSevenStaysAtFifteenKills) {
    // This campaign keeps its level under keys of its own, so the ordinary currentLevel is left
    // alone.
    WritePref(keys::HcurrentLevel, 7);
    Load("GamePlay2");
    EXPECT_EQ(GameController::enemiesShouldDie, 15);
    EXPECT_EQ(ui->LevelMult, 2);
    EXPECT_EQ(KillTheWave(), 15);
    engine.StepSeconds(2.1f);
    ASSERT_NE(GameObject::Find("MissionInterface/WinPanel"), nullptr);
    // The multiplier of 2 with 15 kills gives 300 coins.
    EXPECT_EQ(ReadPref(keys::TotalCoins), 2 * 15 * 10);
    engine.StepSeconds(0.5f);

    Tap({485, 200});  // MAIN MENU
    EXPECT_EQ(ReadPref(keys::Hlevel(7)), 3);
    EXPECT_EQ(ReadPref(keys::HcurrentLevel), 8);
    EXPECT_EQ(ReadPref(keys::currentLevel), 1);  // the other campaigns stay
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");

    // The stored level is now 8, yet the kill target is still 15.
    Load("GamePlay2");
    EXPECT_EQ(GameController::enemiesShouldDie, 15);
}

TEST_F(MissionResultTest, TheRefillButtonHealsOnlyWhenTheVideoWasWatched) {
    Load("GamePlayItaly");
    auto* vitals = GameObject::FindWithTag("Player")->GetComponent<FPSPlayer>();
    // Takes the player from 100 to 60, so there is room for the refill to show.
    vitals->ApplyDamage(40);
    engine.StepFrames(2);
    EXPECT_EQ(Shows("MissionInterface/Health/Life"), "60 / 100 ");

    Tap({361, 626});  // +HP
    ASSERT_EQ(phone.Count("GameVideo1"), 1);
    EXPECT_EQ(phone.calls().back().argument, "2");
    // The tap has only asked for the video. A second without an answer must leave the health at
    // 60.
    engine.StepSeconds(1);
    EXPECT_EQ(vitals->hitPoints, 60);
    // Stands in for the phone's answer after a watched video; the "2" matches the argument the
    // button sent with its request.
    GameObject::Find("AndroidObj")->SendMessage("AdSuccessCallBack", std::string("2"));
    engine.StepFrames(2);
    EXPECT_EQ(vitals->hitPoints, 160);  // the refill adds 100, up to the 200 healing cap
    EXPECT_EQ(Shows("MissionInterface/Health/Life"), "160 / 100 ");
}

TEST_F(MissionResultTest, PauseHoldsTheMissionAndResumeGoesOn) {
    Load("GamePlaySnow");
    Tap({640, 665});  // the pause button
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_NE(GameObject::Find("MissionInterface/PausePanel"), nullptr);
    EXPECT_EQ(GameObject::Find("MissionControls"), nullptr);
    // The engine keeps stepping frames during the pause, but game time must stay exactly where it
    // was, hence the comparison without a tolerance.
    const float paused = Time::time();
    engine.StepSeconds(1);
    EXPECT_EQ(Time::time(), paused);

    // Touches still have to be handled at a time scale of 0, or the panel could not be left.
    Tap({640, 455});  // RESUME
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GameObject::Find("MissionInterface/PausePanel"), nullptr);
    // Checks a control inside the group, which is found only if the whole group is active again.
    EXPECT_NE(GameObject::Find("MissionControls/Move_Turn_Joystick"), nullptr);
}

}  // namespace
}  // namespace strike
