/*
 * Checks how JoystickEvent turns stick events into the player's movement axes and sprint flag, and
 * how it passes them on to a walker. Most tests invoke StickEvents directly; the last one moves a
 * scripted finger on a TouchStick, so it covers the path from touch to InputControl. Results are
 * read right after the event without stepping a frame, because the listener writes its targets
 * inside the call. The static joystickended outlives a test, so the fixture clears it before the
 * frame that runs Start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/touch/StickEvents.h"
#include "engine/touch/TouchStick.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/JoystickEvent.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

class JoystickEventTest : public testkit::PlayerFixture {
  protected:
    JoystickEventTest() {
        control = MakePlayer();
        stickEvents = GameObject::Create("Stick Events")->AddComponent<JoystickEvent>();
        // The InputControl is looked up on this object by the end of the first frame, so it has to
        // be set before StepFrames.
        stickEvents->playerObj = control->gameObject();
        JoystickEvent::joystickended = false;  // Start sets it
        engine.StepFrames(1);
    }
    // A move of the stick with the given axes, as the touch controls report it.
    void Push(Vector2 axis, const char* stick = "Move_Turn_Joystick") {
        engine.GetSystem<StickEvents>().onMove.Invoke({stick, axis, axis.magnitude(), nullptr});
    }
    void Release() {
        engine.GetSystem<StickEvents>().onMoveEnd.Invoke({"Move_Turn_Joystick", {}, 0, nullptr});
    }

    InputControl* control;
    JoystickEvent* stickEvents;
};

TEST_F(JoystickEventTest, SprintStartsAt07StopsBelow05AndHoldsInBetween) {
    EXPECT_TRUE(JoystickEvent::joystickended);
    EXPECT_EQ(stickEvents->inputcontrol.get(), control);  // found on the player
    struct Step {
        float y;
        bool sprinting;
    };
    // Order matters, as each step starts from the state the previous one left: 0.6 gives false on
    // the way up but true after 0.7. At exactly 0.5 the sprint goes on, since only a smaller size
    // ends it, and y = 0 is exempt from that rule.
    const std::vector<Step> steps = {
        {0.3f, false},  {0.6f, false},  // the band does not start a sprint
        {0.7f, true},   {0.6f, true},   // nor end one
        {0.5f, true},   {0.0f, true},   // a sideways push changes nothing
        {0.45f, false}, {-0.9f, true},  // backwards counts by its size
        {-0.2f, false}, {1.0f, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.y);
        // The constant x of 0.1 makes the step with y = 0 a sideways push and not a stick at rest.
        Push({0.1f, s.y});
        EXPECT_EQ(control->sprintHold, s.sprinting);
        EXPECT_FLOAT_EQ(control->moveY, s.y);
        EXPECT_FLOAT_EQ(control->moveX, 0.1f);
    }
    EXPECT_FALSE(JoystickEvent::joystickended);

    Release();
    EXPECT_FALSE(control->sprintHold);
    EXPECT_TRUE(JoystickEvent::joystickended);
    EXPECT_EQ(control->moveInput, Vector2::zero());
}

TEST_F(JoystickEventTest, TheWalkerMovesWhilePushedAndSprintsWithTheStick) {
    auto* walker = control->gameObject()->AddComponent<FPSRigidBodyWalker>();
    stickEvents->FPSWalkerComponent = walker;
    Push({0, 0.3f});
    EXPECT_TRUE(walker->moving);
    // A push of 0.3 already gives the walker a full 1, while moveY keeps the analogue value.
    EXPECT_EQ(walker->inputY, 1);
    EXPECT_FALSE(walker->sprintActive);
    Push({0, 0.9f});
    EXPECT_TRUE(walker->sprintActive);
    Release();
    EXPECT_FALSE(walker->moving);
    EXPECT_EQ(walker->inputY, 0);
    EXPECT_FALSE(walker->sprintActive);
}

TEST_F(JoystickEventTest, OtherSticksAreIgnoredAndADisabledComponentHearsNothing) {
    // A full forward push would start a sprint if the stick's name were not checked.
    Push({0, 1}, "Aim_Stick");
    EXPECT_FALSE(control->sprintHold);
    EXPECT_EQ(control->moveY, 0);

    stickEvents->SetEnabled(false);
    Push({0, 1});
    EXPECT_FALSE(control->sprintHold);
    stickEvents->SetEnabled(true);
    Push({0, 1});
    EXPECT_TRUE(control->sprintHold);
}

TEST_F(JoystickEventTest, TheOnScreenStickMovesThePlayerStraightFromItsAxes) {
    // The rect's centre is (200, 200), where the finger goes down. With radius 100 and no dead
    // zone, an offset of (40, 80) becomes (0.4, 0.8); its length of about 0.89 stays within the
    // radius.
    TouchStick* stick = Make<TouchStick>(MakeCanvas(), "Move_Turn_Joystick", {150, 150, 100, 100});
    stick->joystickName = "Move_Turn_Joystick";
    stick->radius = 100;
    stick->deadZone = 0;
    Down(0, {200, 200});
    MoveTo(0, {240, 280});  // 0.4 right, 0.8 up
    EXPECT_NEAR(control->moveX, 0.4f, 1e-4f);
    EXPECT_NEAR(control->moveY, 0.8f, 1e-4f);
    EXPECT_TRUE(control->sprintHold);
    // An offset of (0, 20) gives 0.2, which is under 0.5 and so ends the sprint.
    MoveTo(0, {200, 220});
    EXPECT_NEAR(control->moveY, 0.2f, 1e-4f);  // no inertia: at once
    EXPECT_FALSE(control->sprintHold);
    Up(0);
    EXPECT_EQ(control->moveX, 0);
    EXPECT_EQ(control->moveY, 0);
    EXPECT_TRUE(JoystickEvent::joystickended);
}

}  // namespace
}  // namespace strike
