/*
 * Runs a mission's set-up and its waves. Start picks the campaign by scene name, fixes
 * enemiesShouldDie and the pack, spawns the first wave and then places the player; Update watches
 * waveIndexCounter and spawns refills from the same pack. Both spawn paths count a pass in
 * generatedInThisWave and add it to enemiesGenerated when the pass ends, which keeps the total
 * within the kill target. The target must therefore be set before the first spawn.
 */
#include "game/core/GameController.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "game/core/Campaigns.h"
#include "game/core/PrefKeys.h"
#include "game/core/SpawnPoint.h"
#include "game/enemies/AI.h"
#include "game/enemies/Radar.h"

namespace strike {
namespace {
constexpr int kSpecialKillTarget = 15;
constexpr int kStartMarkers = 10;
constexpr float kMarkerLifetime = 5.0f;
// A stored level comes from the player's store, which may hold anything; beyond this it
// counts as this, so the level arithmetic below never overflows.
constexpr int kLevelLimit = 1'000'000;

int LimitedLevel(int level) {
    return Mathf::Clamp(level, -kLevelLimit, kLevelLimit);
}

void SetActiveIfPresent(const Ref<GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

// Stored level 1 gives 6, level 2 gives 9 and level 0 gives 7. Level -7 or lower gives zero or
// less, for which SpawnNormal creates nothing.
int KillTargetForLevel(int storedLevel) {
    const int level = LimitedLevel(storedLevel);
    return level == 1 ? 6 : level + 7;
}

// Level 10 gives 9, level 11 starts again at 0 and level 20 gives 9. Level 21 would give 10 and is
// clamped to 9; level 0 would give -1 and is clamped to 0.
int StartMarkerForLevel(int storedLevel) {
    const int level = LimitedLevel(storedLevel);
    const int index = level >= 11 ? level - 11 : level - 1;
    return Mathf::Clamp(index, 0, kStartMarkers - 1);
}

void GameController::Reflect(TypeBuilder<GameController>& b) {
    STRIKE_FIELDS(b, enemiesGenerated, generatedInThisWave, player, playerRadarScript,
                  playerPosition, enemyPackToInstantiate01, enemyPackToInstantiate02,
                  spawnThisEnemyPack, minimap, bgmusic, bgmusic2)
        .Method("destroyPositionsAfterAllocation",
                &GameController::destroyPositionsAfterAllocation);
}

void GameController::Awake() {
    const bool musicOn = SettingIsOn(ReadPref(keys::music));
    SetActiveIfPresent(bgmusic, musicOn);
    SetActiveIfPresent(bgmusic2, musicOn);
    SetActiveIfPresent(minimap, MinimapShown(ReadPref(keys::minimap)));
    Screen::SetSleepTimeout(Screen::NeverSleep);
}

void GameController::Start() {
    // The first two counters are static and outlast the scene, so the last mission's values have
    // to be cleared before this one starts counting.
    enemyDeathCounter = 0;
    waveIndexCounter = 0;
    enemiesGenerated = 0;
    generatedInThisWave = 0;

    const Campaign* campaign = FindCampaign(SceneManager::GetActiveScene().name());
    if (!campaign) return;  // not a mission scene: nothing is set up

    const int level = ReadPref(campaign->currentLevelKey);
    enemiesShouldDie = campaign->special ? kSpecialKillTarget : KillTargetForLevel(level);
    playerHealthBarWidth = 250;
    // Compared with 0, not 1, because a negative odd level leaves a remainder of -1.
    const bool oddLevel = level % 2 != 0;
    spawnThisEnemyPack =
        campaign->special || oddLevel ? enemyPackToInstantiate01 : enemyPackToInstantiate02;
    spawnEnemies(spawnThisEnemyPack, campaign->special);
    // Read again after the spawns rather than reusing `level`, so the start marker follows
    // the stored level even if setting up a spawned enemy changed it.
    PlacePlayer(ReadPref(campaign->currentLevelKey));
    // The string has to match the method name given in Reflect. The delay starts only after
    // PlacePlayer has read the markers.
    Invoke("destroyPositionsAfterAllocation", kMarkerLifetime);
}

void GameController::Update() {
    if (Time::frameCount() % kMemoryCollectionFrames == 0) engine().TrimMemory();
    if (waveIndexCounter == kDeathsPerRefill) {
        waveIndexCounter = 0;
        // Refills take the normal path in every campaign. In the special one, a full first spawn
        // of 15 leaves nothing remaining, so this adds no enemies there.
        spawnEnemies(spawnThisEnemyPack, false);
        RebuildRadar();
    }
}

void GameController::spawnEnemies(const std::vector<Ref<GameObject>>& enemies, bool isSpecial) {
    if (isSpecial)
        SpawnSpecial(enemies);
    else
        SpawnNormal(enemies);
}

void GameController::SpawnNormal(const std::vector<Ref<GameObject>>& enemies) {
    // The pass is sized once: enemiesGenerated only changes when the pass ends.
    const int remaining = enemiesShouldDie - enemiesGenerated;
    const int n = static_cast<int>(enemies.size());
    for (int i = 0; i < n; ++i) {
        // With a target of 30 and a complete pack of 13, successive passes see 30, 17 and 4
        // remaining and spawn 13, 13 and 4. A missing entry is not counted, so a later pass can
        // still make up for it.
        if (remaining >= i + 1) {
            if (Object::Instantiate(enemies[i].get()))
                ++generatedInThisWave;
            else
                Log::Error("GameController: enemy pack entry " + std::to_string(i) + " is missing");
        }
        if (i == n - 1) {
            enemiesGenerated += generatedInThisWave;
            generatedInThisWave = 0;
        }
    }
}

void GameController::SpawnSpecial(const std::vector<Ref<GameObject>>& enemies) {
    GameObject* holder = GameObject::Find("SpawnPoint");
    SpawnPoint* points = holder ? holder->GetComponent<SpawnPoint>() : nullptr;
    if (!points) {
        Log::Error("GameController: this campaign needs a \"SpawnPoint\" object with markers");
        return;
    }
    const int n = static_cast<int>(enemies.size());
    // An empty pack would divide by zero in the loop bound below.
    if (n == 0) return;
    // Runs as many passes as the target needs, rounded up. A pack of 4 with target 15 gives 14 / 4
    // = 3, so r goes from 0 to 3, and the last pass spawns 3 enemies on markers 12 to 14.
    for (int r = 0; r <= (enemiesShouldDie - 1) / n; ++r) {
        for (int j = 0; j < n; ++j) {
            if (j < enemiesShouldDie - enemiesGenerated) {
                const int markerIndex = j + r * n;
                if (markerIndex >= static_cast<int>(points->spawnPoint.size()) ||
                    !points->spawnPoint[markerIndex]) {
                    if (!warnedShortSpawnPoint_)
                        Log::Warning("GameController: \"SpawnPoint\" has no marker " +
                                     std::to_string(markerIndex) + "; spawning stops there");
                    warnedShortSpawnPoint_ = true;
                    // This return skips the tally at the end of the pass, so the enemies already
                    // made are added here; left in generatedInThisWave, they would be mixed into
                    // the next pass's count.
                    enemiesGenerated += generatedInThisWave;
                    generatedInThisWave = 0;
                    return;
                }
                GameObject* enemy = Object::Instantiate(enemies[j].get());
                if (!enemy) {
                    Log::Error("GameController: enemy pack entry " + std::to_string(j) +
                               " is missing");
                } else {
                    const Vector3 marker = points->spawnPoint[markerIndex]->transform()->position();
                    enemy->transform()->SetPosition(marker);
                    // The route keeps its authored shape and is carried by the marker offset.
                    AI* brain = enemy->GetComponent<AI>();
                    if (brain && brain->waypointgroup) {
                        Transform* route = brain->waypointgroup->transform();
                        route->SetPosition(route->position() + marker);
                    }
                    ++generatedInThisWave;
                }
            }
            if (j == n - 1) {
                enemiesGenerated += generatedInThisWave;
                generatedInThisWave = 0;
            }
        }
    }
}

void GameController::PlacePlayer(int level) {
    const int index = StartMarkerForLevel(level);
    // StartMarkerForLevel never returns a negative index, so only the upper end needs a test.
    if (!player || index >= static_cast<int>(playerPosition.size()) || !playerPosition[index]) {
        Log::Error("GameController: no player or no start marker " + std::to_string(index));
        return;
    }
    player->transform()->SetPosition(playerPosition[index]->transform()->position());
}

void GameController::RebuildRadar() {
    Radar* radar = playerRadarScript ? playerRadarScript->GetComponent<Radar>() : nullptr;
    if (!radar) return;
    // Cleared first so that blips from before the refill do not stay beside the rebuilt ones.
    radar->ClearBlips();
    radar->callFunction();
}

void GameController::destroyPositionsAfterAllocation() {
    for (const Ref<GameObject>& marker : playerPosition)
        if (marker) Object::Destroy(marker.get());
}

}  // namespace strike
