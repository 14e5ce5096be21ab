/*
 * Runs one label through two phases: first the hint, then the list of controls that help presses
 * toggle. Update is a small state machine: movement or a help press ends the wait in moveState,
 * and either the finished fade or the press itself opens the second phase. Start sets the hint and
 * the startTime that the timing counts from. Walker and input are looked up through playerObj
 * every frame and count as idle when missing.
 */
#include "game/player/HelpText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"

namespace strike {

const char* const HelpText::kHint = "Press F1 for controls";
const char* const HelpText::kControls =
    "Mouse 1 : fire weapon\nMouse 2 : raise sights\nW : forward\nS : backward\n"
    "A : strafe left\nD : strafe right\nLeft Shift : sprint\nLeft Ctrl : crouch\nC : prone\n"
    "Q : lean left\nE : lean right\nSpace : jump\nF : use item\nR : reload\nB : fire mode\n"
    "H : holster weapon\nG : drop weapon\nZ : pick up physics object\n"
    "X : throw held physics object\nT : enter bullet time\nTab : pause game\n"
    "M : restart level\nEsc : exit game";

void HelpText::Reflect(TypeBuilder<HelpText>& b) {
    STRIKE_FIELDS(b, helpTextState, helpTextEnabled, initialHide, moveState, F1pressed, fadeState,
                  startTime, moveTime, fadeTime, playerObj);
}

void HelpText::Start() {
    if (Camera* cam = Camera::main())
        if (auto* kick = cam->GetComponent<CameraKick>()) playerObj = kick->playerObj;
    ApplyFontSize();
    if (Text* t = label()) {
        t->text = kHint;
        t->color = textColor;
        t->SetEnabled(true);
    }
    startTime = Time::time();
}

void HelpText::Update() {
    const float now = Time::time();
    const FPSRigidBodyWalker* walker =
        playerObj ? playerObj->GetComponent<FPSRigidBodyWalker>() : nullptr;
    const InputControl* input = playerObj ? playerObj->GetComponent<InputControl>() : nullptr;
    const float inputX = walker ? walker->inputX : 0.0f;
    const float inputY = walker ? walker->inputY : 0.0f;
    const bool helpPress = input && input->helpPress;
    Text* t = label();

    if (moveState && (Mathf::Abs(inputX) > 0.75f || Mathf::Abs(inputY) > 0.75f)) {
        moveState = false;
        // The fade waits for the later of the two times: with a start at 0 and fadeTime 5, moving
        // at 2 gives 5, and moving at 8 gives 8.
        moveTime = Mathf::Max(now, startTime + fadeTime);
    }
    // A press skips the fade only while the hint still waits or the fade has not begun; once
    // moveTime has passed, the fade runs to its end first.
    if (helpPress && (moveState || moveTime > now)) {
        moveState = false;
        F1pressed = true;
        moveTime = now;
    }
    if (fadeState || F1pressed) {
        // Runs once on entering the second phase. The alpha goes back to 1 because the fade may
        // have used it up, and the label stays off until a press asks for it.
        if (initialHide) {
            if (t) {
                t->text = kControls;
                t->SetEnabled(false);
                t->color.a = 1;
            }
            initialHide = false;
        }
        // The latch makes a held button toggle once. It starts out true, so the press that skipped
        // the fade also shows the list in the same frame.
        if (!helpPress) {
            helpTextState = true;
        } else if (helpTextState) {
            helpTextState = false;
            helpTextEnabled = !helpTextEnabled;
            if (t) t->SetEnabled(helpTextEnabled);
        }
    } else if (!moveState && startTime + fadeTime < now) {
        if (now < moveTime + 1) {
            if (t) t->color.a -= Time::deltaTime();
        } else {
            fadeState = true;
        }
    }
}

}  // namespace strike
