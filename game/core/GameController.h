#pragma once
// The mission controller of every mission scene: works out the campaign from the scene's
// name, sets the kill target, spawns the first wave and places the player; then spawns a
// refill wave after every 13 enemy deaths and has the radar rebuild its blips.
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class GameController : public Behaviour {
    STRIKE_TYPE(GameController, Behaviour)
    static void Reflect(TypeBuilder<GameController>& b);

    // Mission-wide counters: one set per process, reset at every mission start.
    static inline int enemyDeathCounter = 0;
    static inline int waveIndexCounter = 0;  // deaths since the last refill
    static inline int enemiesShouldDie = 0;  // the kill target
    static inline float playerHealthBarWidth = 0;

    static constexpr int kDeathsPerRefill = 13;
    static constexpr int kMemoryCollectionFrames = 30;

    int enemiesGenerated = 0;
    int generatedInThisWave = 0;
    Ref<GameObject> player;
    Ref<GameObject> playerRadarScript;
    std::vector<Ref<GameObject>> playerPosition;            // start markers, one per level 1-10
    std::vector<Ref<GameObject>> enemyPackToInstantiate01;  // templates: odd levels, "GamePlay2"
    std::vector<Ref<GameObject>> enemyPackToInstantiate02;  // templates: even levels
    std::vector<Ref<GameObject>> spawnThisEnemyPack;        // the pack chosen at set-up
    Ref<GameObject> minimap;
    Ref<GameObject> bgmusic;
    Ref<GameObject> bgmusic2;

    // Applies the music, minimap and screen-sleep settings before any first frame.
    void Awake() override;
    // Mission set-up.
    void Start() override;
    void Update() override;

    void spawnEnemies(const std::vector<Ref<GameObject>>& enemies, bool isSpecial);
    void destroyPositionsAfterAllocation();

  private:
    void SpawnNormal(const std::vector<Ref<GameObject>>& enemies);
    void SpawnSpecial(const std::vector<Ref<GameObject>>& enemies);
    void PlacePlayer(int level);
    void RebuildRadar();
    bool warnedShortSpawnPoint_ = false;
};

// Both take the level as stored, any int: one beyond +-1,000,000 counts as the nearer limit.
// Kill target of a level under the formula campaigns: level 1 needs 6, level L needs L + 7.
int KillTargetForLevel(int storedLevel);
// Start marker for a level: levels 1-10 and 11-20 both use markers 0-9; others clamp.
int StartMarkerForLevel(int storedLevel);

}  // namespace strike
