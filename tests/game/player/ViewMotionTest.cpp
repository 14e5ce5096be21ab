// Where the camera sits and how it moves: fades, the landing dip, the bob, world shifts.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "game/player/VerticalBob.h"
#include "game/player/WorldRecenter.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

using testkit::Rig;

class ViewMotionTest : public testkit::PlayerSceneTest {
  protected:
    // Alpha of the screen fade drawn last frame; -1 when none is drawn.
    float DrawnFade() {
        // An empty list maps to -1, which no real alpha can equal, so the tests can tell a missing
        // fade from one drawn fully transparent. With several entries the last one counts.
        const std::vector<Color> drawn = DrawnWith("Fade");
        return drawn.empty() ? -1 : drawn.back().a;
    }
};

TEST_F(ViewMotionTest, AMissionOpensBlackAndClearsLinearlyWithinTwoSeconds) {
    SpawnRig({0, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(DrawnFade(), 1);
    EXPECT_EQ(GameObject::FindWithTag("fadein")->layer, 14);
    Seconds(1);
    // The fade loses half its alpha a second: 1 - 1/2 = 0.5 here and 0.25 half a second later. The
    // tolerance of 0.011 stands for about 0.022 s of fading.
    EXPECT_NEAR(DrawnFade(), 0.5f, 0.011f);
    Seconds(0.5f);
    EXPECT_NEAR(DrawnFade(), 0.25f, 0.011f);
    // That makes 2.02 s in all, just past the two seconds, so the fade must be neither drawn nor
    // present. Its end must not raise missionfailed, as the end of the death fade does.
    Seconds(0.52f);
    EXPECT_FLOAT_EQ(DrawnFade(), -1);
    EXPECT_EQ(GameObject::FindWithTag("fadein"), nullptr);
    EXPECT_FALSE(GUI_Controller::missionfailed);
}

TEST_F(ViewMotionTest, DeathRaisesMissionFailedOneSecondLaterWithNoVisibleOverlay) {
    LogCapture log;
    Rig rig = StandingRig({0, 0, 0}, 2.5f);
    rig.vitals->ApplyDamage(150);
    EXPECT_TRUE(log.Contains("fadein"));
    GameObject* fade = GameObject::FindWithTag("fadein");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetComponent<RawImage>()->texture->rgba[0], 255);  // red
    // The loop looks at each frame and stops at 0.95 s, short of the full second, so that frame
    // rounding cannot bring the flag up inside it. The 0.1 s that follow carry the time past 1 s.
    for (float t = 0; t < 0.95f; t += kTick) {
        Frames(1);
        ASSERT_FLOAT_EQ(DrawnFade(), -1);
        ASSERT_FALSE(GUI_Controller::missionfailed);
    }
    Seconds(0.1f);
    EXPECT_TRUE(GUI_Controller::missionfailed);
    Frames(1);
    EXPECT_EQ(GameObject::FindWithTag("fadein"), nullptr);
}

TEST_F(ViewMotionTest, LandingDipsTheWeaponForLandTimeButASmallStepDoesNot) {
    struct Case {
        const char* name;
        bool jump;
        float stepDown;  // height of the box the player walks off; 0: none
        bool dips;
    };
    for (const Case& c : {Case{"jump", true, 0, true}, Case{"step", false, 0.6f, false}}) {
        SCOPED_TRACE(c.name);
        ResetRange();
        // The box centre lies at half its height, so a 0.6 step spans y 0 to 0.6 and the player
        // spawns on its top. The box reaches 1 unit ahead of the player, who walks off it while
        // moveY is held.
        if (c.stepDown > 0) Box("Block", {0, c.stepDown / 2, 0}, {2, c.stepDown, 2});
        Rig rig = SpawnRig({0, c.stepDown, 0});
        Seconds(2.5f);
        ASSERT_FLOAT_EQ(rig.kick->gunDown, 0);
        if (c.jump) rig.input->jumpPress = true;
        if (c.stepDown > 0) rig.input->moveY = 1;
        Frames(2);
        rig.input->jumpPress = false;
        // -1 means not seen yet. dipEnd is taken only after dipStart, since gunDown is also 0
        // before the dip, and the strict comparison keeps the first frame of the lowest point.
        float dipStart = -1, dipEnd = -1, deepest = 0, deepestAt = 0;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            const float now = Time::time();
            if (rig.kick->gunDown < 0 && dipStart < 0) dipStart = now;
            if (rig.kick->gunDown >= 0 && dipStart >= 0 && dipEnd < 0) dipEnd = now;
            if (rig.kick->gunDown < deepest) {
                deepest = rig.kick->gunDown;
                deepestAt = now;
            }
        }
        if (c.dips) {
            ASSERT_GT(dipStart, 0);
            // The weapon goes down for half of 0.35 s and comes back in the other half, so the
            // lowest point falls at 0.175 s, with a depth of 20 * 0.175 / 96 = 0.0365.
            EXPECT_NEAR(dipEnd - dipStart, 0.35f, 0.03f);
            EXPECT_NEAR(deepestAt - dipStart, 0.175f, 0.03f);
            EXPECT_NEAR(deepest, -20 * 0.175f / 96, 0.003f);
        } else {
            EXPECT_LT(rig.player->transform()->position().y, 1.2f);  // it did step down
            EXPECT_LT(dipStart, 0);
        }
    }
}

TEST_F(ViewMotionTest, WalkingDiagonallyBobsAsMuchAsWalkingForward) {
    float given = 0;  // the bob amount the aiming component hands over
    auto amplitude = [&](float moveX, float moveY) {
        ResetRange();
        Rig rig = StandingRig({0, 0, 0}, 2.5f);
        auto* bob = rig.player->GetComponent<VerticalBob>();
        rig.input->moveX = moveX;
        rig.input->moveY = moveY;
        Seconds(1);
        float largest = 0;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            largest = std::max(largest, std::abs(bob->translateChange));
        }
        given = bob->bobbingAmount;
        return largest;
    };
    const float forward = amplitude(0, 1);
    EXPECT_GT(forward, 0.9f * given);
    EXPECT_LE(forward, given);
    // Raw input of 1 on both axes has a length of about 1.41, yet the bob must not grow with it.
    EXPECT_NEAR(amplitude(1, 1), forward, 0.002f);
}

TEST_F(ViewMotionTest, APlayerFarFromTheOriginBringsTheWorldBack) {
    struct Case {
        Vector3 away;
        bool shifts;
    };
    // The limit lies between 699.5 and 700.5 and applies to the distance from the origin, not to
    // one axis: 500 on both x and z gives 707.1 and shifts.
    for (const Case& c :
         {Case{{700.5f, 0, 0}, true}, Case{{0, 0, 699.5f}, false}, Case{{500, 0, 500}, true}}) {
        SCOPED_TRACE(c.away.x + c.away.z);
        ResetRange();
        Rig rig = StandingRig({0, 0, 0}, 2.5f);
        GameObject* landmark = Box("Landmark", c.away + Vector3(0, 0.5f, 3), {1, 1, 1});
        // The top of this floor is at y = 0, so the player moved there at an unchanged height has
        // ground under him and his height can be compared afterwards.
        Box("FarFloor", c.away + Vector3(0, -0.5f, 0), {20, 1, 20});
        auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        Particle spark;
        spark.position = c.away + Vector3(0, 2, 0);
        sparks->SetParticles({spark});
        const float height = rig.player->transform()->position().y;
        rig.player->transform()->SetPosition(c.away + Vector3(0, height, 0));
        // The hit is there to create an overlay whose position can be compared across the shift.
        // The flash lasts 0.75 s, so it is still alive after the single frame below.
        rig.vitals->ApplyDamage(1);
        Transform* flash = GameObject::Find("PainFlash(Clone)")->transform();
        const Vector3 overlayAt = flash->position();
        Frames(1);
        const Vector3 p = rig.player->transform()->position();
        auto* recenter = rig.player->GetComponent<WorldRecenter>();
        if (c.shifts) {
            EXPECT_NEAR(p.x, 0, 0.05f);
            EXPECT_NEAR(p.z, 0, 0.05f);
            EXPECT_NEAR(p.y, height, 0.05f);
            EXPECT_FLOAT_EQ(recenter->worldRecenterTime, Time::time());
            EXPECT_NEAR((landmark->transform()->position() - p).z, 3, 0.06f);
            EXPECT_NEAR(sparks->particles()[0].position.x, 0, 0.06f);
            // The camera jumps with the world instead of gliding after it.
            EXPECT_NEAR(rig.camera->position().x, p.x, 0.06f);
            EXPECT_NEAR(rig.camera->position().z, p.z, 0.06f);
            // The screen overlays stay where they are.
            EXPECT_EQ(flash->position(), overlayAt);
        } else {
            EXPECT_NEAR((p - c.away).magnitude(), height, 0.1f);
            EXPECT_FLOAT_EQ(recenter->worldRecenterTime, 0);
        }
    }
}

TEST_F(ViewMotionTest, LeaningMovesTheViewSidewaysUnlessAWallIsThere) {
    struct Case {
        bool wall;
        float expected;
    };
    for (const Case& c : {Case{false, 0.675f}, Case{true, 0}}) {
        SCOPED_TRACE(c.wall);
        ResetRange();
        // The near face of the wall is at x = 1.0 - 0.25 = 0.75, close beyond the full lean of
        // 0.675, and the lean is then refused altogether rather than shortened.
        if (c.wall) Box("Wall", {1.0f, 1, 0}, {0.5f, 3, 3});
        Rig rig = StandingRig({0, 0, 0}, 2.5f);
        const float start = rig.camera->position().x;
        rig.input->leanRightHold = true;
        Seconds(1);
        EXPECT_FLOAT_EQ(rig.walker->leanAmt, c.expected);
        EXPECT_NEAR(rig.camera->position().x - start, c.expected, 0.03f);
        EXPECT_EQ(rig.walker->leanCol->enabled(), c.expected > 0);
    }
}

}  // namespace
}  // namespace strike
