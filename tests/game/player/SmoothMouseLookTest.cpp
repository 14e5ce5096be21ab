/*
 * Tests the touch look controller from scripted fingers to the rig's rotation. The fixture builds
 * the rig and runs one frame before each of its tests; drags then build up yaw and pitch, and
 * dragId tells which finger owns the view. Those angles persist between drags, so tests that
 * compare drags reset them or remember the value before. The angle clamp is static and is tested
 * without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/touch/TouchPadButton.h"
#include "game/core/PrefKeys.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

class SmoothMouseLookTest : public testkit::PlayerFixture {
  protected:
    SmoothMouseLookTest() {
        look = MakeLookRig();
        engine.StepFrames(1);
    }
    SmoothMouseLook* look;
};

TEST_F(SmoothMouseLookTest, TheLookAreaStartsAtAThirdOfTheWidth) {
    struct Case {
        float x;
        bool turns;
    };
    // 1280 / 3 truncates to 426, so x 425 must not turn the view and x 426 must.
    const int third = int(kWidth) / 3;
    for (const Case c : {Case{float(third - 1), false}, Case{float(third), true},
                         Case{kWidth - 1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.x);
        // Without this reset the last case, which must stay at 0, would still hold the pitch of
        // the case before it.
        look->rotationY = look->rotationYtemp = 0;
        Drag(0, {c.x, 300}, 0, 150);  // straight up, staying at that x
        EXPECT_EQ(look->rotationY != 0, c.turns) << look->rotationY;
    }
}

TEST_F(SmoothMouseLookTest, DraggingRightTurnsRightAndUpLooksUpWithinThePitchLimits) {
    Drag(0, {700, 300}, 150, 100);
    EXPECT_GT(look->rotationX, 0);
    EXPECT_GT(look->rotationY, 0);
    // The rig follows: its forward leans right and up.
    const Vector3 forward = look->transform()->forward();
    EXPECT_GT(forward.x, 0);
    EXPECT_GT(forward.y, 0);

    // In one drag far past the limit and a little back: the view comes down at once,
    // because the overshoot is not stored.
    look->sensitivityAmt = 10;
    Down(1, {900, 50});
    // Thirteen upward steps of 50 pixels keep pushing after the pitch has met its limit. If the
    // excess were stored, the two steps back would only use it up and the view would stay at the
    // maximum.
    for (float y = 100; y <= 700; y += 50) MoveTo(1, {900, y});
    EXPECT_FLOAT_EQ(look->rotationY, look->maximumY);
    MoveTo(1, {900, 650});
    MoveTo(1, {900, 600});
    EXPECT_LT(look->rotationY, look->maximumY);
    EXPECT_FLOAT_EQ(look->inputY, look->rotationY);
}

TEST_F(SmoothMouseLookTest, ASecondFingerDoesNotTakeOverWhileTheFirstIsDown) {
    Down(0, {800, 300});
    MoveTo(0, {820, 300});  // finger 0 is the look finger now
    const float afterFirst = look->rotationX;
    ASSERT_GT(afterFirst, 0);
    Down(1, {1000, 400});
    MoveTo(1, {700, 400});  // a big drag left by the second finger
    MoveTo(1, {600, 400});
    EXPECT_FLOAT_EQ(look->rotationX, afterFirst);
    EXPECT_EQ(look->dragId, 0);
    MoveTo(0, {840, 300});
    EXPECT_GT(look->rotationX, afterFirst);

    // When the first lifts, the second takes over from where it is: no jump by the distance
    // between the two fingers.
    Up(0);
    EXPECT_EQ(look->dragId, SmoothMouseLook::kNoFinger);
    const float beforeSecond = look->rotationX;
    // This move makes finger 1 the owner, and the yaw must stay within 0.01 of where finger 0 left
    // it. Only the next move, 101 pixels to the left, turns the view.
    MoveTo(1, {601, 400});
    EXPECT_EQ(look->dragId, 1);
    EXPECT_NEAR(look->rotationX, beforeSecond, 0.01f);
    MoveTo(1, {500, 400});
    EXPECT_LT(look->rotationX, beforeSecond);
}

TEST_F(SmoothMouseLookTest, TheLookFingerLetsGoEvenWhenItLiftsOverTheStickThird) {
    Down(0, {700, 300});
    MoveTo(0, {600, 300});
    MoveTo(0, {200, 300});  // into the stick's third: ignored there
    // x 200 is left of the boundary at 426, yet the lift must still release ownership; otherwise
    // the next finger would be shut out as a second finger.
    Up(0);
    EXPECT_EQ(look->dragId, SmoothMouseLook::kNoFinger);
    const float before = look->rotationX;
    Drag(1, {900, 300}, 100);
    EXPECT_GT(look->rotationX, before);
}

TEST_F(SmoothMouseLookTest, TheSliderAtOneTurnsTwiceAsFarAsTheDefault) {
    // Repeats the same 120-pixel drag from zero yaw, so two results differ only by the slider
    // value.
    auto turnFor = [&](float slider) {
        look->AdjustSensitvity(slider);
        look->rotationX = look->rotationXtemp = 0;
        Drag(0, {700, 300}, 120);
        return look->rotationX;
    };
    const float atDefault = turnFor(0.5f);
    const float atOne = turnFor(1.0f);
    ASSERT_GT(atDefault, 0);
    EXPECT_NEAR(atOne, 2 * atDefault, 1e-3f);
    // Moving the slider also stores its position, here the 1.0 of the last call.
    EXPECT_FLOAT_EQ(ReadPref(keys::PlayerSensitivity), 1.0f);
}

TEST_F(SmoothMouseLookTest, FingersOnOnScreenControlsDoNotLook) {
    // The button spans x 1000 to 1150 and y 100 to 250. The first drag starts at its centre,
    // inside the look area, and stays ignored for its whole path; the second starts on free screen
    // and turns left.
    Make<TouchPadButton>(MakeCanvas(), "Fire", {1000, 100, 150, 150});
    Drag(0, {1075, 175}, -300);  // a finger on fire wanders over the look area
    EXPECT_EQ(look->rotationX, 0);
    Drag(0, {900, 500}, -300);
    EXPECT_LT(look->rotationX, 0);
}

TEST_F(SmoothMouseLookTest, PausedItKeepsTheViewAndFreesTheCursor) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    const Quaternion before = look->transform()->localRotation();
    // A time scale of 0 is the paused state: the drag leaves the rotation alone, and the cursor
    // stays free until the scale is 1 again.
    Time::SetTimeScale(0);
    Drag(0, {700, 300}, 200);
    EXPECT_EQ(look->transform()->localRotation(), before);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    Time::SetTimeScale(1);
    engine.StepFrames(2);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST_F(SmoothMouseLookTest, TurnsFromOtherSourcesSurviveAFingerDragInTheSameFrame) {
    Down(0, {700, 300});
    // The raw input call runs no frame of its own, so the finger move and the Turn below meet in
    // one frame. The yaw must exceed 30 because the drag adds to it, while the pitch is exactly
    // -10 because the drag is level.
    input.TouchMove(0, {710, 300});
    look->Turn(30, -10);
    engine.StepFrames(1);
    EXPECT_GT(look->rotationX, 30);
    EXPECT_FLOAT_EQ(look->rotationY, -10);
}

TEST_F(SmoothMouseLookTest, RecoilShiftsThePitchLimitsAndAddsToTheView) {
    look->recoilY = 5;
    look->rotationY = look->rotationYtemp = 84;
    engine.StepFrames(1);
    // The upper limit drops to 85 - 5 = 80, which cuts 84 to 80; the view then adds the recoil
    // back, giving 80 + 5 = 85.
    EXPECT_FLOAT_EQ(look->rotationY, 80);  // maximumY - recoilY
    EXPECT_FLOAT_EQ(look->inputY, 85);
}

TEST(ClampAngleTest, RemainderOfAFullTurnThenTheLimits) {
    struct Case {
        float angle, min, max, expected;
    };
    // The remainder keeps the sign of the angle and comes before the limits: -725 leaves -5, and
    // -400 leaves -40, where clamping first would have given -60.
    for (const Case c : {Case{370, -360, 360, 10}, Case{-725, -360, 360, -5}, Case{30, -85, 85, 30},
                         Case{100, -85, 85, 85}, Case{-100, -85, 85, -85}, Case{445, -85, 85, 85},
                         Case{-400, -60, 60, -40}}) {
        EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
    }
}

}  // namespace
}  // namespace strike
