/*
 * Runs the weapon-camera look component in the headless player fixture. Make adds the component
 * and steps one frame, so a preference it should pick up has to be written before that call.
 * Touches, a stun or raw angles then go in, and the result is read after further frames.
 */
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "game/player/MouseLooking.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

class MouseLookingTest : public testkit::PlayerFixture {
  protected:
    MouseLooking* Make() {
        MouseLooking* m = GameObject::Create("Weapon Camera")->AddComponent<MouseLooking>();
        engine.StepFrames(1);
        return m;
    }
};

TEST_F(MouseLookingTest, EveryTouchRightOfAQuarterTurnsWithTheStoredSensitivity) {
    WritePref(keys::PlayerSensitivity, 1.0f);
    MouseLooking* looking = Make();
    EXPECT_FLOAT_EQ(looking->sensitivityControl, 1.0f);
    // 1280 / 4 is 320, so x 319 must leave the pitch at 0 and x 320 is the first column that
    // turns.
    Drag(0, {float(int(kWidth) / 4 - 1), 300}, 0, 100);  // left of the quarter
    EXPECT_EQ(looking->rotationY, 0);
    Drag(0, {float(int(kWidth) / 4), 300}, 0, 100);
    EXPECT_GT(looking->rotationY, 0);
    EXPECT_LE(looking->rotationY, looking->maximumY);
    EXPECT_GT(looking->transform()->forward().y, 0);
}

TEST_F(MouseLookingTest, AStunTipsTheViewAndFadesBackByATwentiethAFrame) {
    MouseLooking* looking = Make();
    looking->Stun(10);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(looking->stunY, 9.5f);
    const float pitchUp = looking->transform()->forward().y;
    EXPECT_GT(pitchUp, 0);
    // Losing a twentieth a frame, 10 * 0.95^200 is about 0.0004, inside the tolerance.
    engine.StepFrames(200);
    EXPECT_NEAR(looking->stunY, 0, 1e-3f);
}

TEST_F(MouseLookingTest, YawPastAFullTurnStartsOverAtZero) {
    MouseLooking* looking = Make();
    // 400 is past 360, and the outcome is 0 rather than the remainder 40.
    looking->rotationX = looking->rotationXtemp = 400;
    engine.StepFrames(1);
    EXPECT_EQ(looking->rotationX, 0);
    EXPECT_EQ(looking->rotationXtemp, 0);
}

}  // namespace
}  // namespace strike
