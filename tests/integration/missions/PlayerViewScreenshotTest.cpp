// A mission seen through the player's eyes in a real window: sky over ground, the crosshair
// in the middle, and a red flash at the edges when the player is hit.
#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "game/player/FPSPlayer.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

using testkit::Screenshot;

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

bool Bluish(const unsigned char* p) {
    return p[2] > p[0] + 40 && p[2] > 150;
}
bool Greenish(const unsigned char* p) {
    return p[1] > p[0] && p[1] > p[2];
}
bool Reddish(const unsigned char* p) {
    return p[0] > 30 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}

class PlayerViewScreenshotTest : public testkit::WindowTest {
  protected:
    PlayerViewScreenshotTest() : WindowTest("player_view") {}
    void AddSystems() override { engine->GetSystem<UISystem>(); }
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        UseGameData(*engine, kGameData);
        LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(),
                           kGameData / "animations");
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    MemoryPrefsStore store;
};

TEST_F(PlayerViewScreenshotTest, TheMissionFromThePlayersEyesAndAHit) {
    LogCapture log;
    ASSERT_TRUE(engine->scenes().LoadNow("GamePlay1"));
    engine->StepSeconds(2.5f);  // past the opening fade
    const Screenshot view = Capture("view.png");
    ASSERT_EQ(view.width, 1280);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Rows 110-280 from the top: below the on-screen slider, above the buildings.
    const Rect sky{0, 440, 900, 170}, ground{0, 0, 1280, 150};
    EXPECT_GT(view.Count(sky, Bluish), 0.9 * 900 * 170);
    EXPECT_GT(view.Count(ground, Greenish), 0.6 * 1280 * 150);  // the controls sit on it
    // Left of the red crosshair, the fire button and the minimap's blips: no pain yet.
    EXPECT_EQ(view.Count({0, 0, 560, 720}, Reddish), 0);

    GameObject::FindWithTag("Player")->GetComponent<FPSPlayer>()->ApplyDamage(10);
    const Screenshot hit = Capture("hit.png");
    const Rect leftEdge{0, 200, 60, 320}, middle{700, 260, 100, 200};  // beside the crosshair
    EXPECT_GT(hit.Count(leftEdge, Reddish), 0.9 * 60 * 320);
    EXPECT_LT(hit.Count(middle, Reddish), 0.05 * 100 * 200);
}

}  // namespace
}  // namespace strike
