// A mission seen through the player's eyes in a real window: sky over ground, the crosshair
// in the middle, and a red flash at the edges when the player is hit.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/player/FPSPlayer.h"
#include "tests/integration/missions/MissionWindowTest.h"

namespace strike {
namespace {

using testkit::Screenshot;

bool Bluish(const unsigned char* p) {
    return p[2] > p[0] + 40 && p[2] > 150;
}
bool Greenish(const unsigned char* p) {
    return p[1] > p[0] && p[1] > p[2];
}
bool Reddish(const unsigned char* p) {
    return p[0] > 30 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}

class PlayerViewScreenshotTest : public testkit::MissionWindowTest {
  protected:
    PlayerViewScreenshotTest() : MissionWindowTest("player_view") {}
};

TEST_F(PlayerViewScreenshotTest, TheMissionFromThePlayersEyesAndAHit) {
    LogCapture log;
    ASSERT_TRUE(engine->scenes().LoadNow("GamePlay1"));
    engine->StepSeconds(2.5f);  // past the opening fade
    const Screenshot view = Capture("view.png");
    ASSERT_EQ(view.width, 1280);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Below the heads-up counters and the controls' top row; the controls' own red crosshair
    // is in the middle, the weapon in hand on the right and the health display's red heart
    // above the sky sampled here.
    const Rect sky{0, 430, 900, 150}, ground{0, 0, 560, 150};
    EXPECT_GT(view.Count(sky, Bluish), 0.9 * 900 * 150);
    EXPECT_GT(view.Count(ground, Greenish), 0.9 * 560 * 150);
    EXPECT_EQ(view.Count({0, 0, 560, 590}, Reddish), 0);  // left of the crosshair

    GameObject::FindWithTag("Player")->GetComponent<FPSPlayer>()->ApplyDamage(10);
    const Screenshot hit = Capture("hit.png");
    const Rect leftEdge{0, 200, 60, 320}, middle{560, 260, 160, 200};
    EXPECT_GT(hit.Count(leftEdge, Reddish), 0.9 * 60 * 320);
    EXPECT_LT(hit.Count(middle, Reddish), 0.05 * 160 * 200);
}

}  // namespace
}  // namespace strike
