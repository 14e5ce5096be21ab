// Aiming and the weapon's pose: when an aim request takes effect, the kick-back of a shot,
// the sprint field of view and carry, the look lag of the sway, and the straight-flying
// bullet object.
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/GunSway.h"
#include "tests/game/weapons/WeaponRig.h"

namespace strike {
namespace {

using testkit::kKnifeSlot;
using testkit::kMP5Slot;
using testkit::kPistolSlot;
using testkit::kShotgunSlot;

class AimingTest : public testkit::WeaponRigTest {};

TEST_F(AimingTest, AimingWaitsForReadyTimeAfterASwitch) {
    StartMission(0);
    Settle();
    inventory->StartSelectWeapon(kPistolSlot);
    Frames(1);
    vitals->zoomed = true;
    // The wait runs from the moment of the switch, so readyTime is added to switchTime. The loop
    // ends 0.02 s before that, because a frame may overshoot the limit, and until then neither the
    // aimed pose nor a narrower view may appear.
    const float readyAt = inventory->switchTime + Slot(kPistolSlot).readyTime;
    while (Time::time() < readyAt - 0.02f) {
        Frames(1);
        ASSERT_FALSE(sights->aimed()) << Time::time();
        EXPECT_EQ(sights->nextFov, sights->defaultFov);
        EXPECT_GE(camera->fieldOfView, sights->defaultFov - 0.01f);
    }
    Step(0.6f);
    EXPECT_TRUE(sights->aimed());
    EXPECT_NEAR(camera->fieldOfView, Slot(kPistolSlot).zoomFOV, 1.0f);
    EXPECT_NEAR(sights->newPosX, Slot(kPistolSlot).weaponZoomXPosition, 0.005f);
}

TEST_F(AimingTest, AimFollowsTheRequestAndDropsOutWhileReloading) {
    StartMission(0);
    Settle();
    vitals->zoomed = true;
    Step(0.5f);
    ASSERT_TRUE(sights->aimed());
    EXPECT_TRUE(walker->zoomSpeed);  // the walker slows down
    Slot(kMP5Slot).bulletsLeft = 10;
    Tap(&InputControl::reloadPress);
    EXPECT_FALSE(sights->aimed());
    EXPECT_FALSE(vitals->zoomed);  // the reload ends the request
    // The EXPECT above does not stop the test when it fails, so the request is cleared here as
    // well to keep the checks below about a view without aim.
    vitals->zoomed = false;
    Step(0.5f);
    EXPECT_NEAR(camera->fieldOfView, sights->defaultFov, 1.0f);
    EXPECT_FALSE(walker->zoomSpeed);
}

TEST_F(AimingTest, LastShellLocksAimingForReloadLastTime) {
    StartMission(1);
    Settle();
    WeaponBehavior& shotgun = Slot(kShotgunSlot);
    shotgun.bulletsLeft = 6;
    Tap(&InputControl::reloadPress);  // one shell: it is the last
    vitals->zoomed = true;
    // Aiming stays locked at 0.8 of reloadLastTime. The next step brings the total to reloadTime +
    // 1.1 * reloadLastTime, by which time the lock has to be over and the request, held all along,
    // takes effect.
    Step(shotgun.reloadLastTime * 0.8f);
    EXPECT_FALSE(sights->aimed());
    Step(shotgun.reloadTime + shotgun.reloadLastTime * 0.3f);
    EXPECT_TRUE(sights->aimed());
}

struct AimCase {
    const char* name;
    int slot;
    bool aims;
};

class AimWeaponTest : public AimingTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimWeaponTest, OnlyFirearmsEnterTheAimedPosition) {
    StartMission(0);
    Settle();
    Switch(GetParam().slot);
    vitals->zoomed = true;
    Step(1);
    EXPECT_EQ(sights->aimed(), GetParam().aims);
    // Both sides are bools: a weapon that aims must narrow the view by more than 5 degrees, and
    // one that does not must stay within those 5.
    EXPECT_EQ(camera->fieldOfView < sights->defaultFov - 5, GetParam().aims);
}

INSTANTIATE_TEST_SUITE_P(Weapons, AimWeaponTest,
                         ::testing::Values(AimCase{"Pistol", kPistolSlot, true},
                                           AimCase{"Knife", kKnifeSlot, false},
                                           AimCase{"EmptyHands", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimingTest, MeleeAndEmptyHandsCannotAskForAim) {
    StartMission(0);
    Settle();
    for (int slot : {kKnifeSlot, 0}) {
        Switch(slot);
        Step(0.5f);
        EXPECT_FALSE(InHand().canZoom) << slot;
    }
}

struct KickCase {
    bool aimed;
    float depth;
};

class KickBackTest : public AimingTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(KickBackTest, AShotPushesTheWeaponBackAndItReturns) {
    StartMission(0);
    Settle();
    vitals->zoomed = GetParam().aimed;
    Step(1);
    input->fireHold = true;
    Frames(1);
    input->fireHold = false;
    const float shot = Slot(kMP5Slot).shootStartTime;
    float deepest = 0;
    // The target stays at the full depth for the first 0.1 s after the shot, and 0.1 s later it
    // must be 0. The loop follows the real position meanwhile, since that trails the target and
    // its lowest value can fall in a later frame.
    for (Frames(1); Time::time() < shot + 0.1f; Frames(1)) {
        EXPECT_FLOAT_EQ(sights->zPosRecNext, GetParam().depth);
        deepest = std::min(deepest, sights->zPosRec);
    }
    Step(0.1f);
    EXPECT_EQ(sights->zPosRecNext, 0);
    deepest = std::min(deepest, sights->zPosRec);
    // Depths are negative, so less means further back: from the hip the lowest point must lie
    // between -0.005 and -0.025, aimed between -0.0035 and -0.0175.
    EXPECT_LT(deepest, GetParam().depth * 0.2f);  // it moved back
    EXPECT_GT(deepest, GetParam().depth);         // but never past the depth
    Step(1.5f);
    EXPECT_NEAR(sights->zPosRec, 0, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(HipAndAimed, KickBackTest,
                         ::testing::Values(KickCase{false, -0.025f}, KickCase{true, -0.0175f}));

TEST_F(AimingTest, SprintingForwardWidensTheViewAndCarriesTheWeaponAside) {
    StartMission(0);
    Settle();
    Sprint(true);
    Step(1.5f);
    EXPECT_EQ(sights->nextFov, sights->sprintFov);
    EXPECT_NEAR(camera->fieldOfView, 85, 0.5f);
    EXPECT_NEAR(sights->weaponSprintXPositionAmt, Slot(kMP5Slot).weaponSprintXPosition, 1e-4f);
    auto* vertical = player->GetComponent<VerticalBob>();
    EXPECT_EQ(vertical->bobbingSpeed, sights->SprintBobSpeed);

    // Mostly sideways: the walk bob, though still sprinting.
    walker->inputX = 1;
    walker->inputY = 0.5f;
    Step(0.2f);
    EXPECT_EQ(vertical->bobbingSpeed, sights->WalkBobSpeed);

    Sprint(false);
    Step(1.5f);
    EXPECT_NEAR(camera->fieldOfView, sights->defaultFov, 0.5f);
}

TEST_F(AimingTest, SwitchLowersTheWeaponAndRaisesTheNewOne) {
    StartMission(0);
    Settle();
    const float rest = sights->newPosY;
    inventory->StartSelectWeapon(kPistolSlot);
    // switchMove jumps to -0.4 at once, while newPosY follows over the next frames. After 0.25 s
    // the offset is back at 0, and the pistol then has to settle at the height measured for the
    // weapon before it.
    EXPECT_FLOAT_EQ(sights->switchMove, -0.4f);
    Step(0.15f);
    EXPECT_LT(sights->newPosY, rest - 0.1f);
    Step(0.1f);
    EXPECT_EQ(sights->switchMove, 0);
    Step(1.5f);
    EXPECT_NEAR(sights->newPosY, rest, 0.01f);
}

TEST_F(AimingTest, IncomingWeaponStartsLowByItsOwnHeight) {
    StartMission(0);
    Settle();
    // Ironsights would lift it at once: hold it off for this check.
    sights->SetEnabled(false);
    Transform* pistol = Slot(kPistolSlot).transform();
    // The pistol's own height counts twice: with 0 it ends up at -0.3, with 0.1 at -0.3 + 2 * 0.1
    // = -0.1.
    for (const auto& [height, after] : {std::pair{0.0f, -0.3f}, {0.1f, -0.1f}}) {
        // The pistol has to be out of hand before its height is set, or selecting it would be no
        // switch. The shotgun is taken when the MP5 is already held, so that this step, too, is a
        // real change.
        Switch(kMP5Slot == inventory->currentWeapon ? kShotgunSlot : kMP5Slot);
        pistol->SetLocalPosition({0, height, 0});
        inventory->StartSelectWeapon(kPistolSlot);
        Step(0.3f);
        EXPECT_NEAR(pistol->localPosition().y, after, 1e-5f) << height;
    }
}

TEST_F(AimingTest, SwayLagsBehindFastTurnsWithinItsLimit) {
    StartMission(0);
    Settle();
    GameObject* swayObj = GameObject::Create("Weapon Camera");
    auto* sway = swayObj->AddComponent<GunSway>();
    sway->cameraObj = GameObject::Find("!!!FPS Camera");
    sway->playerObj = player;
    Frames(2);
    Transform* look = sway->cameraObj->transform();
    float widest = 0;
    // Twenty turns of 3 degrees make the 60 that the sway object must have followed to within 1
    // degree. side is negative to the left, hence the minimum, and the limit of -swingAmt is
    // checked in each frame, with 1e-6 for rounding.
    for (int i = 0; i < 20; ++i) {
        look->Rotate(Vector3::up(), 3);
        Frames(1);
        widest = std::min(widest, sights->side);
        EXPECT_GE(sights->side, -sway->swingAmt - 1e-6f);
    }
    EXPECT_LT(widest, -sway->swingAmt * 0.5f);  // turning right leaves the weapon to the left
    EXPECT_NEAR(Mathf::DeltaAngle(swayObj->transform()->eulerAngles().y, 60), 0, 1);
    Step(0.5f);
    EXPECT_NEAR(sights->side, 0, 1e-4f);
}

TEST_F(AimingTest, BulletFliesForwardAndIsGoneAfterTwoSeconds) {
    StartMission(0);
    GameObject* bullet = GameObject::Create("Bullet");
    bullet->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    bullet->AddComponent<Bullet>();
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle. The
    // steps add up to 2.1 s, just past the bullet's two seconds.
    Ref<GameObject> alive(bullet);
    Step(1);
    EXPECT_NEAR(bullet->transform()->position().x, 0.8f, 0.03f);
    EXPECT_NEAR(bullet->transform()->position().z, 0, 1e-4f);
    Step(1.1f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace strike
