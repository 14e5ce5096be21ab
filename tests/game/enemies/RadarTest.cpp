/*
 * Runs a Radar through engine frames and checks which of an enemy's two blips is shown. An enemy
 * tagged "Flesh" has a near blip in radarobjects and a border blip at the same index in
 * borderobjects, and their layers decide which one is visible. The lists are filled in the frame
 * after the radar is made, so the tests place their enemies first. Placing the blips then waits
 * for two seconds to pass and for the minimap setting to be on.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "game/GameTypes.h"
#include "game/core/GameLayers.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/Radar.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// A radar at the origin with a range of 50, and enemies placed along +Z.
class RadarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    // PlayerPrefs is pointed at a member of this fixture, so it has to let go before the fixture
    // is destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    Radar* MakeRadar() {
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        GameObject* blip = GameObject::Create("RadarBlip");
        blip->tag = "Blip";
        blip->transform()->SetParent(templates->transform());
        GameObject* rig = GameObject::Create("Player");
        GameObject* helper = GameObject::Create("RadarHelper");
        helper->transform()->SetParent(rig->transform());
        Radar* radar = rig->AddComponent<Radar>();
        radar->blip = blip;
        radar->switchDistance = 50;
        radar->helptransform = helper->transform();
        return radar;
    }
    static GameObject* Enemy(float z) {
        GameObject* e = GameObject::Create("Soldier");
        e->tag = "Flesh";
        e->transform()->SetPosition({0, 0, z});
        return e;
    }

    MemoryPrefsStore store;
    EngineContext engine;
};

TEST_F(RadarTest, BlipsAreBuiltNextFrameAndPlacedOnlyFromTwoSecondsWithTheMinimapOn) {
    WritePref(keys::minimap, kSettingOn);
    GameObject* nearEnemy = Enemy(10);
    Enemy(50);  // exactly at the range: still shown by its near blip
    GameObject* farEnemy = Enemy(100);
    Radar* radar = MakeRadar();
    engine.StepFrames(1);
    ASSERT_EQ(radar->radarobjects.size(), 3u);
    ASSERT_EQ(radar->borderobjects.size(), 3u);
    EXPECT_EQ(radar->radarobjects[0]->name, "RadarBlip");
    EXPECT_EQ(radar->radarobjects[0]->transform()->parent(), nearEnemy->transform());
    EXPECT_EQ(radar->borderobjects[2]->transform()->parent(), farEnemy->transform());

    engine.StepSeconds(1.5f);
    // One frame and 1.5 s are still under the two seconds, so the blip keeps its initial layer 0;
    // the next 0.6 s goes past them.
    EXPECT_EQ(radar->radarobjects[0]->layer, 0);  // not placed yet
    engine.StepSeconds(0.6f);
    for (int i : {0, 1}) {
        EXPECT_EQ(radar->radarobjects[i]->layer, layers::kRadar) << i;
        EXPECT_EQ(radar->borderobjects[i]->layer, layers::kInvisible) << i;
    }
    // Beyond the range the roles swap: the enemy at 100 loses its near blip, and its border blip
    // is pulled in along the same line to the switch distance of 50.
    EXPECT_EQ(radar->radarobjects[2]->layer, layers::kInvisible);
    EXPECT_EQ(radar->borderobjects[2]->layer, layers::kRadar);
    EXPECT_EQ(radar->borderobjects[2]->transform()->position(), Vector3(0, 0, 50));  // on the rim
}

TEST_F(RadarTest, BlipsStayPutUnlessTheMinimapIsExactlyOn) {
    for (int setting : {kSettingNeverWritten, kSettingOff}) {
        SCOPED_TRACE(setting);
        WritePref(keys::minimap, setting);
        Enemy(100);
        Radar* radar = MakeRadar();
        engine.StepSeconds(3);
        ASSERT_EQ(radar->borderobjects.size(), 1u);
        EXPECT_EQ(radar->borderobjects[0]->layer, 0);
        // An unplaced border blip is still at its enemy's own position, 100 units out and not on
        // the rim at 50.
        EXPECT_EQ(radar->borderobjects[0]->transform()->position(), Vector3(0, 0, 100));
        // The next setting builds its own radar and expects a single blip, so radar and enemies
        // are cleared away first.
        Object::Destroy(radar->gameObject());
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Flesh")) Object::Destroy(e);
        engine.StepFrames(1);
    }
}

TEST_F(RadarTest, ClearingDestroysEveryBlipAndADeadEnemysEntriesAreSkipped) {
    WritePref(keys::minimap, kSettingOn);
    GameObject* doomed = Enemy(10);
    Enemy(20);
    Radar* radar = MakeRadar();
    engine.StepFrames(1);
    // Two blips for each of two enemies. The template carries the same tag but sits under a
    // deactivated object and is not counted.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Blip").size(), 4u);

    Object::Destroy(doomed);  // its blips go with it
    engine.StepSeconds(2.5f);
    EXPECT_EQ(radar->radarobjects.size(), 2u);
    // A dead enemy's entry stays in the list as an empty reference, so indices keep their meaning
    // and an entry must be tested before it is used.
    EXPECT_FALSE(radar->radarobjects[0]);
    EXPECT_EQ(radar->radarobjects[1]->layer, layers::kRadar);

    radar->ClearBlips();
    // Only the second enemy's two blips are still there to be found. They vanish with the next
    // frame, hence the step before the last check.
    EXPECT_EQ(radar->foundBlips.size(), 2u);
    engine.StepFrames(1);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Blip").empty());
}

}  // namespace
}  // namespace strike
