// The shop's not-enough-coins panel: world-space buttons under a menu camera.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/menus/SoundController.h"
#include "game/menus/freeCoinsADpromotion.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

// Places a YES and a NO button in front of a menu camera and taps at world points to see where
// each answer leads. The constructor wires the panel to a hidden free-coin panel, a hidden shop
// and the coin counter, then runs a frame so that everything has started. Each tap turns a world
// point into a screen point through the panel's own camera, and the tests read the log, the click
// sound and which objects are active.
class NotEnoughCoinsPanelTest : public testkit::GameAdsFixture {
  protected:
    NotEnoughCoinsPanelTest() {
        GameObject* camera = GameObject::Create("UICamera");
        panelObj = GameObject::Create("NotEnoughCoins");
        panel = panelObj->AddComponent<freeCoinsADpromotion>();
        panel->uiCamera = camera->AddComponent<Camera>();
        panel->MoneyUI = Hidden("FreeCoins");
        panel->carSelectionMenu = Hidden("Shop");
        panel->TotalCoinObj = GameObject::Create("TotalCoins");
        ButtonAt("NO", {-2, 0, 10});
        ButtonAt("YES", {2, 0, 10});
        GameObject* sounds = GameObject::Create("Sounds");
        click = sounds->AddComponent<AudioSource>();
        SoundController* player = sounds->AddComponent<SoundController>();
        // Both slots hold the same source, so whichever one the player picks, a click shows up on
        // it.
        player->audioSources = {click, click};
        player->clickSound = engine.GetSystem<AssetRegistry>().Get<AudioClip>("Click");
        // The panel is given no sound player; it reaches the shared one, which has to exist before
        // the first tap.
        engine.StepFrames(1);
    }
    static GameObject* Hidden(const char* name) {
        GameObject* obj = GameObject::Create(name);
        obj->SetActive(false);
        return obj;
    }
    // A name and a collider are enough: the ray hits the collider and the name tells the answers
    // apart.
    static void ButtonAt(const char* name, Vector3 at) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(at);
        obj->AddComponent<BoxCollider>();
    }
    // Takes a world point rather than a button's name, so a test can also aim at empty space.
    // Press and release each get a frame of their own.
    void Tap(Vector3 world) {
        const Vector3 p = panel->uiCamera->WorldToScreenPoint(world);
        input.TouchDown(0, {p.x, p.y});
        engine.StepFrames(1);
        input.TouchUp(0);
        engine.StepFrames(1);
    }

    ScriptedInput& input = ScriptedInput::Install(engine);
    GameObject* panelObj = nullptr;
    freeCoinsADpromotion* panel = nullptr;
    AudioSource* click = nullptr;
};

// NO leads to the free-coin panel. The counter is hidden by scaling it to zero rather than
// deactivating it, and the shop stays closed.
TEST_F(NotEnoughCoinsPanelTest, NoOpensTheFreeCoinPanelAndHidesTheCounter) {
    Tap({-2, 0, 10});
    EXPECT_TRUE(log.Contains("NotEnoughCoins    NO"));
    EXPECT_TRUE(click->isPlaying());
    EXPECT_TRUE(panel->MoneyUI->activeSelf());
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_EQ(panel->TotalCoinObj->transform()->localScale(), Vector3::zero());
    EXPECT_FALSE(panel->carSelectionMenu->activeSelf());
}

// The miss comes first, while nothing has been clicked yet, so a silent source proves that no
// button reacted. YES then opens the shop with the counter at full size.
TEST_F(NotEnoughCoinsPanelTest, YesGoesBackToTheShopAndAMissClicksNothing) {
    Tap({0, 5, 10});  // beside every button
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(panelObj->activeSelf());
    Tap({2, 0, 10});
    EXPECT_TRUE(log.Contains("NotEnoughCoins    YES"));
    EXPECT_TRUE(panel->carSelectionMenu->activeSelf());
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_FALSE(panel->MoneyUI->activeSelf());
    EXPECT_EQ(panel->TotalCoinObj->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace strike
