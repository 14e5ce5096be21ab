/*
 * Builds small mission scenes in code and checks what GameController makes of them on its first
 * frames. Stored preferences and the scene name go in; the kill target, the spawned soldiers, the
 * player's position and the static counters come out. The preferences have to be written before
 * StartMission, which registers a builder, loads the scene and runs one frame. Later events are
 * provoked by setting the static counters and stepping the engine. Those statics outlive a scene,
 * so values from one mission are still there when the next one starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/core/SpawnPoint.h"
#include "game/enemies/AI.h"
#include "game/enemies/CharacterDamage.h"
#include "game/enemies/Radar.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// Tests fill this by position, so the field order matters: {13, 13, 16} means two full packs and
// sixteen spawn markers, without a radar.
struct MissionLayout {
    int pack01 = 13;
    int pack02 = 13;
    int spawnMarkers = 0;  // markers of a "SpawnPoint" object; 0: no such object
    bool radar = false;
};

// This lies on none of the start markers, which all have z 0, so a player who was moved can be
// told from one who was not.
const Vector3 kPlayerStart{100, 0, 100};
Vector3 StartMarkerAt(int i) {
    return {float(i) * 10, 0, 0};
}
// Starting at z 200 keeps these positions apart from the templates at z 50 and -50, so a soldier's
// place shows whether a marker was used.
Vector3 SpawnMarkerAt(int k) {
    return {0, 0, 200.0f + float(k)};
}

class MissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    // Unhooks the store before the fixture's members, the engine included, are destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // Builds a mission scene under `sceneName` and starts it (its first frame runs).
    GameController* StartMission(const std::string& sceneName, MissionLayout layout = {}) {
        // The layout is captured by value because the builder stays registered after this call has
        // returned.
        engine.scenes().builders().Register(sceneName, [layout](Scene& s) { Build(s, layout); });
        EXPECT_TRUE(engine.scenes().LoadNow(sceneName));
        engine.StepFrames(1);
        // The pointer belongs to the scene just loaded, so it must not be used after another
        // StartMission.
        return GameObject::Find("GameController")->GetComponent<GameController>();
    }

    static GameObject* Soldier(Scene& s, const std::string& name, Vector3 at, Transform* parent) {
        GameObject* g = s.CreateObject(name);
        // Templates and their clones share this tag, and SpawnedNames finds only the clones
        // because the templates sit under an inactive parent.
        g->tag = "Flesh";
        g->transform()->SetParent(parent);
        g->transform()->SetPosition(at);
        g->AddComponent<AI>();
        g->AddComponent<CharacterDamage>();
        return g;
    }

    static void Build(Scene& s, const MissionLayout& layout) {
        GameObject* templates = s.CreateObject("Templates");
        templates->SetActive(false);  // templates never run
        GameObject* player = s.CreateObject("Player");
        player->tag = "Player";
        player->transform()->SetPosition(kPlayerStart);

        auto* gc = s.CreateObject("GameController")->AddComponent<GameController>();
        gc->player = player;
        for (int i = 0; i < 10; ++i) {
            GameObject* m = s.CreateObject("Start" + std::to_string(i));
            m->transform()->SetPosition(StartMarkerAt(i));
            gc->playerPosition.emplace_back(m);
        }
        for (int i = 0; i < layout.pack01; ++i)
            gc->enemyPackToInstantiate01.emplace_back(
                Soldier(s, "A" + std::to_string(i), {float(i), 0, 50}, templates->transform()));
        for (int i = 0; i < layout.pack02; ++i)
            gc->enemyPackToInstantiate02.emplace_back(
                Soldier(s, "B" + std::to_string(i), {float(i), 0, -50}, templates->transform()));
        // With no markers the object itself is left out, so the ordinary campaigns run without any
        // SpawnPoint in the scene.
        if (layout.spawnMarkers > 0) {
            auto* sp = s.CreateObject("SpawnPoint")->AddComponent<SpawnPoint>();
            for (int k = 0; k < layout.spawnMarkers; ++k) {
                GameObject* m = s.CreateObject("Spawn" + std::to_string(k));
                m->transform()->SetPosition(SpawnMarkerAt(k));
                sp->spawnPoint.emplace_back(m);
            }
        }
        gc->minimap = s.CreateObject("Minimap");
        gc->bgmusic = s.CreateObject("Music1");
        gc->bgmusic2 = s.CreateObject("Music2");
        if (layout.radar) {
            GameObject* blip = s.CreateObject("Blip");
            blip->tag = "RadarBlip";
            // Parked under the inactive templates, so that the blip template is not counted among
            // the blips the radar creates.
            blip->transform()->SetParent(templates->transform());
            GameObject* rig = s.CreateObject("RadarRig");
            rig->AddComponent<Radar>()->blip = blip;
            gc->playerRadarScript = rig;
        }
    }

    // The names keep the order of the tag search, and the tests compare that order with the order
    // of spawning.
    static std::vector<std::string> SpawnedNames() {
        std::vector<std::string> names;
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Flesh")) names.push_back(g->name);
        return names;
    }
    // Builds the names that clones carry: prefix "A" with {0, 1} gives "A0(Clone)" and
    // "A1(Clone)".
    static std::vector<std::string> Expected(const std::string& prefix, std::vector<int> order) {
        std::vector<std::string> names;
        for (int i : order) names.push_back(prefix + std::to_string(i) + "(Clone)");
        return names;
    }
    static std::vector<int> Range(int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(i);
        return v;
    }

    // Declared before the engine, so it is destroyed after it.
    MemoryPrefsStore store;
    EngineContext engine;
};

TEST_F(MissionTest, CampaignLevelDecidesTargetPackAndStartMarker) {
    struct Case {
        std::string scene;
        // Each campaign keeps its level under a key of its own, so a row names the key along with
        // the scene.
        const IntKey* levelKey;
        int storedLevel;  // 0: never stored
        int killTarget;
        std::string pack;
        int spawned;
        int marker;
    };
    // From level 2 on the target is the level plus 7, while level 1 and an unstored level give 6.
    // Odd levels use pack A and even ones pack B. At most 13 soldiers appear, the size of the
    // pack, and none for a negative target. Level 11 is back at marker 0 and level 20 is at marker
    // 9. For the extreme values the level is held to a million either way before 7 is added, yet
    // the pack still follows the parity of the stored number: INT_MAX is odd and gives A.
    const std::vector<Case> cases = {
        {"GamePlay1", &keys::currentLevel, 0, 6, "A", 6, 0},
        {"GamePlay1", &keys::currentLevel, 1, 6, "A", 6, 0},
        {"GamePlay1", &keys::currentLevel, 2, 9, "B", 9, 1},
        {"GamePlay1", &keys::currentLevel, 3, 10, "A", 10, 2},
        {"GamePlay1", &keys::currentLevel, 11, 18, "A", 13, 0},
        {"GamePlay1", &keys::currentLevel, 20, 27, "B", 13, 9},
        {"GamePlaySnow", &keys::SnowcurrentLevel, 4, 11, "B", 11, 3},
        {"GamePlayItaly", &keys::ItalycurrentLevel, 5, 12, "A", 12, 4},
        {"GamePlay1", &keys::currentLevel, 25, 32, "A", 13, 9},  // beyond 20: marker clamps
        {"GamePlay1", &keys::currentLevel, -3, 4, "A", 4, 0},
        // A damaged store: the level arithmetic clamps instead of overflowing.
        {"GamePlay1", &keys::currentLevel, INT_MAX, 1'000'007, "A", 13, 9},
        {"GamePlaySnow", &keys::SnowcurrentLevel, INT_MAX - 1, 1'000'007, "B", 13, 9},
        {"GamePlayItaly", &keys::ItalycurrentLevel, INT_MIN, -999'993, "B", 0, 0},
        {"GamePlay1", &keys::currentLevel, INT_MIN + 1, -999'993, "A", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " level " + std::to_string(c.storedLevel));
        // The store lives through all rows, so a level left by an earlier row would otherwise be
        // read by the rows that store none.
        store.DeleteAll();
        if (c.storedLevel != 0) WritePref(*c.levelKey, c.storedLevel);
        GameController* gc = StartMission(c.scene);
        EXPECT_EQ(GameController::enemiesShouldDie, c.killTarget);
        EXPECT_EQ(SpawnedNames(), Expected(c.pack, Range(c.spawned)));
        EXPECT_EQ(gc->enemiesGenerated, c.spawned);
        EXPECT_EQ(gc->generatedInThisWave, 0);
        EXPECT_EQ(GameObject::Find("Player")->transform()->position(), StartMarkerAt(c.marker));
        EXPECT_FLOAT_EQ(GameController::playerHealthBarWidth, 250);
        // With no soldiers there is no clone to look up, and the check below would dereference
        // null.
        if (c.spawned == 0) continue;
        // Spawned soldiers keep the position stored in their template.
        EXPECT_EQ(GameObject::Find(c.pack + "0(Clone)")->transform()->position().z,
                  c.pack == "A" ? 50 : -50);
    }
}

TEST_F(MissionTest, SpecialCampaignPlacesFifteenAtTheirOwnMarkersAtAnyLevel) {
    for (int level : {1, 2, 7, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        WritePref(keys::HcurrentLevel, level);
        WritePref(keys::currentLevel, 4);  // another campaign's level is irrelevant
        // Sixteen markers are one more than needed, so stopping at fifteen is due to the target
        // and not to a lack of markers.
        GameController* gc = StartMission("GamePlay2", {13, 13, 16});
        EXPECT_EQ(GameController::enemiesShouldDie, 15);
        // Fifteen soldiers from a pack of thirteen: templates 0 to 12 are used once, then the pack
        // starts over with 0 and 1.
        std::vector<int> order = Range(13);
        order.push_back(0);
        order.push_back(1);
        std::vector<GameObject*> soldiers = GameObject::FindGameObjectsWithTag("Flesh");
        // This has to stop the test on failure, because the loop below indexes fifteen entries.
        ASSERT_EQ(soldiers.size(), 15u);
        EXPECT_EQ(SpawnedNames(), Expected("A", order));
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(soldiers[k]->transform()->position(), SpawnMarkerAt(k));
        EXPECT_EQ(gc->enemiesGenerated, 15);
        // The expected index comes from StartMarkerForLevel itself, so this checks that the player
        // is placed by that rule, not the rule's numbers.
        EXPECT_EQ(GameObject::Find("Player")->transform()->position(),
                  StartMarkerAt(StartMarkerForLevel(level)));
    }
}

TEST_F(MissionTest, SpecialCampaignCarriesTheRouteWithTheMarker) {
    // Registered by hand because StartMission would install its own builder, which has no route.
    // Build runs first, since the route is attached to a template it creates.
    engine.scenes().builders().Register("GamePlay2", [](Scene& s) {
        Build(s, {1, 1, 15});
        GameObject* route = s.CreateObject("Route");
        route->transform()->SetPosition({1, 0, 2});
        for (GameObject* root : s.GetRootGameObjects())
            if (root->name == "Templates")
                root->transform()->GetChild(0)->GetComponent<AI>()->waypointgroup = route;
    });
    ASSERT_TRUE(engine.scenes().LoadNow("GamePlay2"));
    engine.StepFrames(1);
    // One template, fifteen enemies, all sharing the route: it moves by every marker.
    Vector3 expected{1, 0, 2};
    // The offsets add up instead of replacing each other. The marker z values 200 to 214 sum to
    // 3105, so the route ends at (1, 0, 3107).
    for (int k = 0; k < 15; ++k) expected = expected + SpawnMarkerAt(k);
    EXPECT_EQ(GameObject::Find("Route")->transform()->position(), expected);
}

TEST_F(MissionTest, ShortSpawnPointStopsAtItsLastMarkerWithOneWarning) {
    LogCapture capture;
    // Ten markers for a target of fifteen: the five soldiers without a place are not spawned, and
    // together they cause a single warning.
    StartMission("GamePlay2", {13, 13, 10});
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), 10u);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "SpawnPoint"), 1);
}

TEST_F(MissionTest, UnknownSceneSetsNothingUp) {
    // A value no mission here would set, so finding it again proves that the target was not
    // written.
    GameController::enemiesShouldDie = 42;
    StartMission("Main");
    EXPECT_EQ(GameController::enemiesShouldDie, 42);
    EXPECT_TRUE(SpawnedNames().empty());
    EXPECT_EQ(GameObject::Find("Player")->transform()->position(), kPlayerStart);
    // Six seconds is past the five after which a real mission removes its start markers.
    engine.StepSeconds(6);
    EXPECT_NE(GameObject::Find("Start0"), nullptr);  // no delayed clean-up either
}

TEST_F(MissionTest, RefillAtThirteenDeathsSpawnsUpToTheTarget) {
    WritePref(keys::currentLevel, 7);  // target 14 with a pack of 13
    GameController* gc = StartMission("GamePlay1");
    ASSERT_EQ(SpawnedNames().size(), 13u);

    GameController::waveIndexCounter = 12;
    engine.StepFrames(1);
    EXPECT_EQ(SpawnedNames().size(), 13u);  // only exactly 13 triggers

    // The refill sets the counter back to zero and adds only what is missing from the target. With
    // 13 of 14 already spawned that is one soldier, taken from the start of the pack again.
    GameController::waveIndexCounter = 13;
    engine.StepFrames(1);
    EXPECT_EQ(GameController::waveIndexCounter, 0);
    std::vector<std::string> expected = Expected("A", Range(13));
    expected.push_back("A0(Clone)");
    EXPECT_EQ(SpawnedNames(), expected);
    EXPECT_EQ(gc->enemiesGenerated, 14);

    // The counter was reset, so it has to be set to 13 again to show that the target, not the
    // counter, now prevents a spawn.
    GameController::waveIndexCounter = 13;
    engine.StepFrames(1);
    EXPECT_EQ(SpawnedNames().size(), 14u);  // the target is reached: nothing more
}

TEST_F(MissionTest, ShortPackNeverReachesALargerTarget) {
    WritePref(keys::currentLevel, 5);  // target 12
    // The first wave uses each template at most once here, so a pack of five gives five soldiers
    // although twelve are wanted. The special campaign differs: it goes round its pack until
    // fifteen are placed.
    GameController* gc = StartMission("GamePlay1", {5, 5, 0});
    EXPECT_EQ(SpawnedNames().size(), 5u);
    EXPECT_EQ(gc->enemiesGenerated, 5);
}

TEST_F(MissionTest, RefillRebuildsTheRadarInTheSpecialCampaignToo) {
    StartMission("GamePlay2", {13, 13, 15, true});
    engine.StepFrames(1);  // the radar's first build runs a frame after it wakes
    // The radar makes two blips for each enemy, so fifteen enemies give 30 and the fourteen left
    // below give 28.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("RadarBlip").size(), 30u);

    // The frame that follows lets the destruction take effect before the refill is triggered, so
    // the rebuilt radar sees fourteen enemies.
    Object::Destroy(GameObject::FindGameObjectsWithTag("Flesh").front());
    engine.StepFrames(1);
    GameController::waveIndexCounter = 13;
    engine.StepFrames(2);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), 14u);  // nothing respawns
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("RadarBlip").size(), 28u);
}

TEST_F(MissionTest, MarkersAreDestroyedFiveSecondsAfterSetUp) {
    StartMission("GamePlay1");
    // The two checks fall at about 4.9 and 5.1 seconds, on either side of the limit, with enough
    // slack that the frame already run by StartMission does not matter.
    engine.StepSeconds(4.9f);
    EXPECT_NE(GameObject::Find("Start3"), nullptr);
    engine.StepSeconds(0.2f);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GameObject::Find("Start" + std::to_string(i)), nullptr);
}

TEST_F(MissionTest, SettingsDecideMusicAndMinimapAndTheScreenStaysAwake) {
    struct Case {
        int music, minimap;
        bool musicShown, minimapShown;
    };
    // The two settings treat zero differently: music plays only at 1, while the minimap is hidden
    // only at 2 and so shows at 0. The last row crosses them to prove that neither setting affects
    // the other.
    for (const Case& c : {Case{0, 0, false, true}, Case{1, 1, true, true}, Case{2, 2, false, false},
                          Case{1, 2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.minimap));
        WritePref(keys::music, c.music);
        WritePref(keys::minimap, c.minimap);
        StartMission("GamePlay1");
        EXPECT_EQ(GameObject::Find("Music1") != nullptr, c.musicShown);
        EXPECT_EQ(GameObject::Find("Music2") != nullptr, c.musicShown);
        EXPECT_EQ(GameObject::Find("Minimap") != nullptr, c.minimapShown);
    }
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
}

TEST_F(MissionTest, CountersResetWhenTheNextMissionStarts) {
    WritePref(keys::currentLevel, 3);
    StartMission("GamePlay1");
    // The statics are given values that a fresh mission would not have, so each check below fails
    // if its reset is left out.
    GameController::waveIndexCounter = 9;
    GameController::enemyDeathCounter = 4;
    GameController::playerHealthBarWidth = 12;
    WritePref(keys::currentLevel, 4);
    StartMission("GamePlay1");
    EXPECT_EQ(GameController::waveIndexCounter, 0);
    EXPECT_EQ(GameController::enemyDeathCounter, 0);
    // Level 4 gives 11, where the mission before it had 10, so the target is computed anew.
    EXPECT_EQ(GameController::enemiesShouldDie, 11);
    EXPECT_FLOAT_EQ(GameController::playerHealthBarWidth, 250);
    EXPECT_EQ(SpawnedNames().size(), 11u);
}

TEST_F(MissionTest, MemoryIsTrimmedEveryThirtiethFrame) {
    StartMission("GamePlay1");  // frame 0 ran
    const int before = engine.memoryTrims();
    // Frame 0 counts as a multiple of thirty, so the first trim has already happened when
    // StartMission returns.
    EXPECT_EQ(before, 1);
    engine.StepFrames(29);  // frames 1..29
    EXPECT_EQ(engine.memoryTrims(), 1);
    engine.StepFrames(1);  // frame 30
    EXPECT_EQ(engine.memoryTrims(), 2);
    engine.StepFrames(31);  // frames 31..61 include 60
    EXPECT_EQ(engine.memoryTrims(), 3);
}

}  // namespace
}  // namespace strike
