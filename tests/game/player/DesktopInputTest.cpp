/*
 * Checks how keyboard, mouse and gamepad reach the player. Simulated input passes through the
 * loaded bindings into DesktopInput, which sets the flags and axes of InputControl and turns the
 * view through SmoothMouseLook. A change of input has an effect only when a frame runs, so the
 * helpers step the engine after each one. Much depends on whether the mouse is captured, which the
 * L key toggles: a free mouse acts as a finger, and a captured one looks, fires and aims.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/data/Config.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/touch/StickEvents.h"
#include "engine/ui/Text.h"
#include "game/player/ControlBindings.h"
#include "game/player/DesktopInput.h"
#include "game/player/JoystickEvent.h"
#include "tests/game/player/PlayerTestKit.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike {
namespace {

// The player with the game's own bindings from data/config.json.
class DesktopInputTest : public testkit::PlayerFixture {
  protected:
    // The bindings are loaded before DesktopInput exists and its text is attached before the first
    // frame, so that frame already finds both. The data directory is empty, which leaves the
    // game's own bindings in force.
    DesktopInputTest() {
        engine.GetSystem<ControlBindings>().Load(
            Config::Load(std::filesystem::path(STRIKE_SOURCE_DIR) / "data" / "config.json"),
            dataDir.Path());
        look = MakeLookRig();
        control = MakePlayer();
        desktop = control->gameObject()->AddComponent<DesktopInput>();
        desktop->modeText = GameObject::Create("Mode")->AddComponent<Text>();
        engine.StepFrames(1);
    }
    // The key stays down until Release, so several calls in a row build up a combination.
    void Press(KeyCode key) {
        input.KeyDown(key);
        engine.StepFrames(1);
    }
    void Release(KeyCode key) {
        input.KeyUp(key);
        engine.StepFrames(1);
    }
    // L is released again so that the next press of it counts as a new one and frees the mouse.
    void Capture() {
        Press(KeyCode::L);
        Release(KeyCode::L);
        ASSERT_TRUE(Cursor::captured());
    }

    test::TempDir dataDir;
    SmoothMouseLook* look;
    InputControl* control;
    DesktopInput* desktop;
};

using Flag = bool InputControl::*;

TEST_F(DesktopInputTest, EachKeySetsItsFlagWhileItIsHeld) {
    struct Case {
        KeyCode key;
        Flag flag;
        // For keys that set two flags at once, such as Space with jumpPress and jumpHold. It stays
        // null for the others and is then skipped.
        Flag alsoFlag = nullptr;
    };
    using IC = InputControl;
    // Several flags appear twice, once for the keyboard and once for the pad: jumpPress is reached
    // from Space and from JoystickButton0. Each key is released before the next case, so no flag
    // is carried over.
    const Case cases[] = {
        {KeyCode::W, &IC::forwardHold},
        {KeyCode::S, &IC::backHold},
        {KeyCode::A, &IC::leftHold},
        {KeyCode::D, &IC::rightHold},
        {KeyCode::LeftShift, &IC::sprintHold},
        {KeyCode::LeftControl, &IC::crouchHold},
        {KeyCode::C, &IC::proneHold},
        {KeyCode::Q, &IC::leanLeftHold},
        {KeyCode::E, &IC::leanRightHold},
        {KeyCode::Space, &IC::jumpPress, &IC::jumpHold},
        {KeyCode::F, &IC::useHold},
        {KeyCode::R, &IC::reloadPress},
        {KeyCode::B, &IC::fireModePress},
        {KeyCode::H, &IC::holsterPress},
        {KeyCode::G, &IC::dropPress},
        {KeyCode::Z, &IC::movePress, &IC::moveHold},
        {KeyCode::X, &IC::throwHold},
        {KeyCode::T, &IC::bulletTimePress},
        {KeyCode::F1, &IC::helpPress},
        {KeyCode::Tab, &IC::pausePress},
        {KeyCode::M, &IC::restartHold},
        {KeyCode::Escape, &IC::exitHold},
        {KeyCode::Alpha1, &IC::selectWeap1Press},
        {KeyCode::Alpha5, &IC::selectWeap5Press},
        {KeyCode::Alpha9, &IC::selectWeap9Press},
        {KeyCode::Alpha0, &IC::selectWeap0Press},
        {KeyCode::JoystickButton0, &IC::jumpPress},
        {KeyCode::JoystickButton1, &IC::crouchHold},
        {KeyCode::JoystickButton2, &IC::reloadPress},
        {KeyCode::JoystickButton3, &IC::selectNextPress},
        {KeyCode::JoystickButton4, &IC::selectPrevPress},
        {KeyCode::JoystickButton7, &IC::pausePress},
        {KeyCode::JoystickButton8, &IC::sprintHold},
        {KeyCode::JoystickButton12, &IC::xboxDpadDownHold},
    };
    InputControl& c = *control;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(KeyCodeName(k.key)));
        Press(k.key);
        EXPECT_TRUE(c.*k.flag);
        if (k.alsoFlag) {
            EXPECT_TRUE(c.*k.alsoFlag);
        }
        // Flags with "Press" in their name are held to the same rule here, and must still be set
        // three frames after the key went down.
        engine.StepFrames(2);
        EXPECT_TRUE(c.*k.flag);  // held, not a one-frame pulse
        Release(k.key);
        EXPECT_FALSE(c.*k.flag);
        if (k.alsoFlag) {
            EXPECT_FALSE(c.*k.alsoFlag);
        }
    }
}

TEST_F(DesktopInputTest, MoveKeysAndTheLeftStickSetTheMoveAxes) {
    Press(KeyCode::W);
    Press(KeyCode::A);
    // W gives +1 on Y and A gives -1 on X. The pair is not scaled to length 1 on the diagonal.
    EXPECT_EQ(Vector2(control->moveX, control->moveY), Vector2(-1, 1));
    EXPECT_EQ(control->moveYButton, 1);
    Release(KeyCode::W);
    Release(KeyCode::A);
    EXPECT_EQ(control->moveInput, Vector2::zero());

    struct Case {
        // The range beyond the dead zone is stretched back to 0 to 1: a push of 0.625 gives (0.625
        // - 0.25) / 0.75 = 0.5. A push of 0.2 lies inside the zone and gives 0, and a full push
        // still reaches 1.
        float push, expected;  // up the stick; the dead zone is InputControl's 0.25
    };
    for (const Case c : {Case{0.2f, 0}, Case{0.625f, 0.5f}, Case{1, 1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.push);
        input.SetAxis("Left Stick Y", c.push);
        engine.StepFrames(1);
        EXPECT_NEAR(control->moveY, c.expected, 1e-4f);
    }
    input.SetAxis("Left Stick Y", 0);
    engine.StepFrames(1);
    EXPECT_EQ(control->moveY, 0);
}

TEST_F(DesktopInputTest, TheOnScreenStickAndTheKeysShareTheMoveAxes) {
    JoystickEvent* stick = GameObject::Create("Stick")->AddComponent<JoystickEvent>();
    stick->playerObj = control->gameObject();
    // This frame lets the new stick component start before events are sent to it.
    engine.StepFrames(1);
    StickEvents& events = engine.GetSystem<StickEvents>();
    Press(KeyCode::W);
    // Sent between two frames while W is held, so the stick's 0.2 replaces the 1 that the key had
    // set.
    events.onMove.Invoke({"Move_Turn_Joystick", {0.3f, 0.2f}, 0.36f, nullptr});
    EXPECT_FLOAT_EQ(control->moveY, 0.2f);  // the stick's move stands until the next frame
    // The end of the touch must not leave the axis at 0, because the next frame reads the key
    // again.
    events.onMoveEnd.Invoke({"Move_Turn_Joystick", {}, 0, nullptr});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(control->moveY, 1);  // the key still holds
}

TEST_F(DesktopInputTest, MouseButtonsFireAndAimOnlyWhileTheMouseIsCaptured) {
    EXPECT_EQ(desktop->modeText->text, "Mouse: finger  ·  L: mouse look");
    Press(KeyCode::Mouse0);
    Press(KeyCode::Mouse1);
    EXPECT_FALSE(control->fireHold);  // free, the left button is a finger
    EXPECT_FALSE(control->zoomHold);
    // The buttons are let go before the capture, so the presses after it are new ones.
    Release(KeyCode::Mouse0);
    Release(KeyCode::Mouse1);

    Capture();
    EXPECT_EQ(desktop->modeText->text, "Mouse look  ·  L: free the mouse");
    Press(KeyCode::Mouse0);
    EXPECT_TRUE(control->fireHold);
    EXPECT_GT(control->crossHairScale, 200);  // shots pulse the crosshair
    Press(KeyCode::Mouse1);
    EXPECT_TRUE(control->zoomHold);

    // Freeing the mouse lets go of what its buttons held.
    Press(KeyCode::L);
    EXPECT_FALSE(Cursor::captured());
    EXPECT_FALSE(control->fireHold);
    EXPECT_FALSE(control->zoomHold);
}

TEST_F(DesktopInputTest, TheTriggersFireAndAimPastHalfWay) {
    // The trigger values lie on either side of one half. Below it a trigger counts as not pressed,
    // and the mouse need not be captured for the triggers to work.
    input.SetAxis("Right Trigger", 0.4f);
    engine.StepFrames(1);
    EXPECT_FALSE(control->fireHold);
    input.SetAxis("Right Trigger", 0.8f);
    input.SetAxis("Left Trigger", 1);
    engine.StepFrames(1);
    EXPECT_TRUE(control->fireHold);
    EXPECT_TRUE(control->zoomHold);
}

TEST_F(DesktopInputTest, CapturedMouseMotionTurnsTheViewWithTheStoredSensitivity) {
    // Measures the turn caused by one frame of motion. Both rotation values are set to zero first,
    // so each call starts from the same place and returns degrees.
    auto yawFor = [&](float pixels) {
        look->rotationX = look->rotationXtemp = 0;
        // The mouse axis does not count in pixels, so the distance is converted first. The axis
        // goes back to 0 afterwards, or the motion would repeat in the next frame.
        input.SetAxis("Mouse X", pixels * Input::kMouseAxisPerPixel);
        engine.StepFrames(1);
        input.SetAxis("Mouse X", 0);
        engine.StepFrames(1);
        return look->rotationX;
    };
    EXPECT_EQ(yawFor(40), 0);  // free: the motion is a pointer's, not a look
    Capture();
    // 40 pixels at 0.15 degrees each turn the view by 6 degrees.
    EXPECT_NEAR(yawFor(40), 40 * 0.15f, 1e-3f);  // the bindings' 0.15 degrees per pixel
    // This step doubles the turn, so the same 40 pixels now give 12 degrees.
    look->AdjustSensitvity(1);
    EXPECT_NEAR(yawFor(40), 2 * 40 * 0.15f, 1e-3f);

    input.SetAxis("Mouse Y", 10 * Input::kMouseAxisPerPixel);  // up
    engine.StepFrames(1);
    // Only the sign matters here: moving the mouse up raises the view.
    EXPECT_GT(look->rotationY, 0);
    EXPECT_GT(control->lookY, 0);
}

TEST_F(DesktopInputTest, TheRightStickTurnsTheViewByTime) {
    input.SetAxis("Right Stick X", 1);
    engine.StepSeconds(0.5f);
    input.SetAxis("Right Stick X", 0);
    engine.StepFrames(1);
    // Half a second at full push gives 75 degrees. The tolerance of 2.5 degrees is the turn of a
    // single frame at 60 frames a second. Unlike the mouse, the stick turns the view without a
    // capture.
    EXPECT_NEAR(look->rotationX, 0.5f * 150, 150.0f / 60);  // 150 degrees a second
    EXPECT_EQ(control->lookX, 0);
}

TEST_F(DesktopInputTest, PausingAndLeavingFreeTheMouse) {
    Capture();
    // A paused game needs a pointer for its panels, so the capture ends on the next frame without
    // a key press.
    Time::SetTimeScale(0);
    engine.StepFrames(1);
    EXPECT_FALSE(Cursor::captured());
    Press(KeyCode::L);  // no capture while paused
    Release(KeyCode::L);
    EXPECT_FALSE(Cursor::captured());
    Time::SetTimeScale(1);

    Capture();
    Press(KeyCode::LeftShift);
    input.SetAxis("Left Stick X", 1);
    engine.StepFrames(1);
    // Shift and the stick are still held, so disabling the component has to clear what it had set.
    // Otherwise the player would go on sprinting and moving with nothing left to stop it.
    desktop->SetEnabled(false);
    EXPECT_FALSE(Cursor::captured());
    EXPECT_FALSE(control->sprintHold);
    EXPECT_EQ(control->moveX, 0);
}

TEST_F(DesktopInputTest, PadDirectionsPressOnceAndHold) {
    Press(KeyCode::JoystickButton11);
    // The two flags differ in length: Hold lasts as long as the button, and Press is true just for
    // the frame in which it went down.
    EXPECT_TRUE(control->xboxDpadUpHold);
    EXPECT_TRUE(control->xboxDpadUpPress);
    engine.StepFrames(1);
    EXPECT_TRUE(control->xboxDpadUpHold);
    EXPECT_FALSE(control->xboxDpadUpPress);
    Release(KeyCode::JoystickButton11);
    EXPECT_FALSE(control->xboxDpadUpHold);
    // After a release the button counts as new, so Press is raised a second time.
    Press(KeyCode::JoystickButton11);
    EXPECT_TRUE(control->xboxDpadUpPress);
}

TEST_F(DesktopInputTest, TheWheelAsksForTheNextOrPreviousWeaponForOneFrame) {
    input.SetAxis("Mouse ScrollWheel", 0.1f);
    engine.StepFrames(1);
    // The wheel value is passed on unchanged, with its sign giving the direction. It must fall
    // back to 0 with the axis, or one notch would keep asking for another weapon.
    EXPECT_FLOAT_EQ(control->mouseWheel, 0.1f);
    input.SetAxis("Mouse ScrollWheel", 0);
    engine.StepFrames(1);
    EXPECT_EQ(control->mouseWheel, 0);
}

}  // namespace
}  // namespace strike
