// The weapons seen in a real window from the player's eyes: each family of shop gun, the
// sidearm and the knife in the lower right, the Golden series gold, the muzzle flash on a
// shot, and the sights brought to the middle when aiming.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/menus/carSelection.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/weapons/PlayerWeapons.h"
#include "tests/integration/missions/MissionWindowTest.h"

namespace strike {
namespace {

using testkit::Screenshot;

// Dark gun metal and furniture, against the light sky and ground of the mission.
bool GunDark(const unsigned char* p) {
    return p[0] < 90 && p[1] < 90 && p[2] < 90;
}
bool Gold(const unsigned char* p) {
    return p[0] > 120 && p[1] > 80 && p[2] < p[1] * 0.6 && p[0] > p[2] + 60;
}
bool GunLike(const unsigned char* p) {
    return GunDark(p) || Gold(p);
}
// The flash's warm yellow, half see-through over whatever is behind it.
bool Flash(const unsigned char* p) {
    return p[0] > 150 && p[1] > 100 && p[0] > p[2] + 40;
}

class WeaponViewScreenshotTest : public testkit::MissionWindowTest {
  protected:
    WeaponViewScreenshotTest() : MissionWindowTest("weapon_view") {}
    void TearDown() override {
        MissionWindowTest::TearDown();
        carSelection::carIndex = 0;
    }

    // The mission with shop gun `carIndex`, past the opening fade.
    void Start(int carIndex) {
        carSelection::carIndex = carIndex;
        ASSERT_TRUE(engine->scenes().LoadNow("GamePlay1"));
        engine->StepSeconds(2.5f);
        player = GameObject::FindWithTag("Player");
        inventory = GameObject::Find("Weapons")->GetComponent<PlayerWeapons>();
    }

    // The lower right quarter, where the weapon is held from the hip, below the buttons.
    static constexpr Rect kHip{640, 0, 640, 300};

    GameObject* player = nullptr;
    PlayerWeapons* inventory = nullptr;
};

struct GunView {
    const char* name;
    int carIndex;
    bool gold;
};

class ShopGunViewTest : public WeaponViewScreenshotTest,
                        public ::testing::WithParamInterface<GunView> {};

TEST_P(ShopGunViewTest, TheGunIsHeldInTheLowerRight) {
    LogCapture log;
    Start(GetParam().carIndex);
    const Screenshot view = Capture(std::string(GetParam().name) + ".png");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const int held = view.Count(kHip, GetParam().gold ? Gold : GunDark);
    EXPECT_GT(held, 0.04 * kHip.width * kHip.height) << GetParam().name;
    // Nothing of it on the left, below the wooden deck on the ground there.
    EXPECT_LT(view.Count({0, 0, 560, 200}, GetParam().gold ? Gold : GunDark), 200);
}

INSTANTIATE_TEST_SUITE_P(Families, ShopGunViewTest,
                         ::testing::Values(GunView{"MP5", 0, false}, GunView{"XM1014", 1, false},
                                           GunView{"AK47Pro", 7, false},
                                           GunView{"M4Ultra", 13, false},
                                           GunView{"SniperRifle", 4, false},
                                           GunView{"MP5Golden", 15, true},
                                           GunView{"SniperRifleGolden", 19, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponViewScreenshotTest, AShotFlashesAtTheMuzzle) {
    Start(2);  // AK47
    auto* input = player->GetComponent<InputControl>();
    input->fireHold = true;
    engine->StepFrames(1);
    input->fireHold = false;
    const Screenshot shot = Capture("shot.png");
    EXPECT_GT(shot.Count(kHip, Flash), 30);
}

struct AimView {
    const char* name;
    int carIndex;
};

class AimViewTest : public WeaponViewScreenshotTest,
                    public ::testing::WithParamInterface<AimView> {};

TEST_P(AimViewTest, AimingBringsTheSightsToTheMiddle) {
    Start(GetParam().carIndex);
    player->GetComponent<FPSPlayer>()->zoomed = true;
    engine->StepSeconds(1);
    const Screenshot aimed = Capture(std::string("aimed") + GetParam().name + ".png");
    const Rect belowMiddle{600, 160, 80, 200};
    EXPECT_GT(aimed.Count(belowMiddle, GunLike), 0.3 * 80 * 200);
    // The line of sight stays open just left of and above the middle.
    EXPECT_LT(aimed.Count({560, 380, 40, 40}, GunLike), 0.05 * 40 * 40);
}

INSTANTIATE_TEST_SUITE_P(Sights, AimViewTest,
                         ::testing::Values(AimView{"M4", 3}, AimView{"XM1014", 1},
                                           AimView{"SniperRifle", 4}, AimView{"MP5Golden", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponViewScreenshotTest, SidearmAndKnife) {
    Start(0);
    for (const auto& [slot, file] : {std::pair{1, "sidearm.png"}, {2, "knife.png"}}) {
        inventory->StartSelectWeapon(slot);
        engine->StepSeconds(1.2f);
        const Screenshot view = Capture(file);
        EXPECT_GT(view.Count(kHip,
                             [](const unsigned char* p) {
                                 return GunDark(p) ||
                                        (p[0] > 150 && p[1] > 150 && p[2] > 160 && p[2] > p[0]);
                             }),
                  0.01 * kHip.width * kHip.height)
            << file;
    }
}

}  // namespace
}  // namespace strike
