/*
 * Carries the bound keys, buttons, sticks and wheel into InputControl's fields once a frame and
 * turns the look controller. Update settles the mouse capture first, because it decides whether
 * mouse buttons and motion count. The actions come next, since the pad presses are found from the
 * hold flags they write and key movement from held_. held_, move_, look_ and wheel_ record what
 * was passed on, which is how changes are noticed and how disabling knows what to take back.
 */
#include "game/player/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"

namespace strike {
namespace {

constexpr float kDefaultSensitivity = 0.5f;  // the look speeds in the bindings are for this

// The flags an action holds. Fire goes through InputControl::fireBtn instead; the mouse
// capture is not a flag.
struct ActionFlags {
    PlayerAction action;
    bool InputControl::*flag;
    // Written together with `flag` for an action that has both a press and a hold flag, such as
    // Jump; null for the others.
    bool InputControl::*alsoFlag = nullptr;
};

using IC = InputControl;
using A = PlayerAction;
constexpr ActionFlags kActionFlags[] = {
    {A::Aim, &IC::zoomHold},
    {A::Forward, &IC::forwardHold},
    {A::Back, &IC::backHold},
    {A::Left, &IC::leftHold},
    {A::Right, &IC::rightHold},
    {A::Sprint, &IC::sprintHold},
    {A::Crouch, &IC::crouchHold},
    {A::Prone, &IC::proneHold},
    {A::LeanLeft, &IC::leanLeftHold},
    {A::LeanRight, &IC::leanRightHold},
    {A::Jump, &IC::jumpPress, &IC::jumpHold},
    {A::Use, &IC::useHold},
    {A::Reload, &IC::reloadPress},
    {A::FireMode, &IC::fireModePress},
    {A::Holster, &IC::holsterPress},
    {A::Drop, &IC::dropPress},
    {A::Grab, &IC::movePress, &IC::moveHold},
    {A::Throw, &IC::throwHold},
    {A::BulletTime, &IC::bulletTimePress},
    {A::Help, &IC::helpPress},
    {A::Pause, &IC::pausePress},
    {A::Restart, &IC::restartHold},
    {A::Exit, &IC::exitHold},
    {A::NextWeapon, &IC::selectNextPress},
    {A::PrevWeapon, &IC::selectPrevPress},
    {A::Weapon1, &IC::selectWeap1Press},
    {A::Weapon2, &IC::selectWeap2Press},
    {A::Weapon3, &IC::selectWeap3Press},
    {A::Weapon4, &IC::selectWeap4Press},
    {A::Weapon5, &IC::selectWeap5Press},
    {A::Weapon6, &IC::selectWeap6Press},
    {A::Weapon7, &IC::selectWeap7Press},
    {A::Weapon8, &IC::selectWeap8Press},
    {A::Weapon9, &IC::selectWeap9Press},
    {A::Weapon0, &IC::selectWeap0Press},
    {A::PadLeft, &IC::xboxDpadLeftHold},
    {A::PadRight, &IC::xboxDpadRightHold},
    {A::PadUp, &IC::xboxDpadUpHold},
    {A::PadDown, &IC::xboxDpadDownHold},
};

// A pad direction's press: true on the first frame of its hold, found with its latch.
struct PadPress {
    bool InputControl::*hold;
    bool InputControl::*press;
    // Carries the hold over to the next frame, which makes the first frame of a hold recognisable.
    bool InputControl::*state;
};
constexpr PadPress kPadPresses[] = {
    {&IC::xboxDpadLeftHold, &IC::xboxDpadLeftPress, &IC::xbdpLstate},
    {&IC::xboxDpadRightHold, &IC::xboxDpadRightPress, &IC::xbdpRstate},
    {&IC::xboxDpadUpHold, &IC::xboxDpadUpPress, &IC::xbdpUstate},
    {&IC::xboxDpadDownHold, &IC::xboxDpadDownPress, &IC::xbdpDstate},
};

float ReadAxis(const std::string& name) {
    return name.empty() ? 0.0f : Input::GetAxisRaw(name);
}

// A stick's push with a round dead zone: 0 inside, then running from 0 at its edge to 1 at
// the rim.
Vector2 Stick(const std::string& x, const std::string& y, float deadZone) {
    const Vector2 v(ReadAxis(x), ReadAxis(y));
    const float len = v.magnitude();
    // The upper limit keeps the divisor 1 - dz above zero.
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    // Also catches a stick at rest, whose length of 0 would be divided by below.
    if (len <= dz) return {};
    // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A corner push of (1,
    // 1) is 1.41 long and counts as 1, so it comes out as about (0.71, 0.71) and a diagonal is no
    // faster than a straight push.
    return v * ((std::min(len, 1.0f) - dz) / (1 - dz) / len);
}

// Whether a value should be written: while it is not zero, and once as it returns to zero,
// so another source's value stands while this one rests.
bool Active(const Vector2& value, Vector2& last) {
    const bool write = value != Vector2::zero() || last != Vector2::zero();
    last = value;
    return write;
}

}  // namespace

void DesktopInput::Reflect(TypeBuilder<DesktopInput>& b) {
    STRIKE_FIELDS(b, inputControl, mouseLook, modeText);
}

void DesktopInput::Start() {
    if (!inputControl) inputControl = GetComponent<InputControl>();
    // Stays unset when there is no main camera or it has no parent. UpdateLook then turns nothing
    // but still writes the look values.
    if (!mouseLook)
        if (const Camera* cam = Camera::main())
            if (Transform* rig = cam->transform()->parent())
                mouseLook = rig->GetComponent<SmoothMouseLook>();
}

void DesktopInput::Update() {
    const ControlBindings* bindings = engine().FindSystem<ControlBindings>();
    if (!bindings || !inputControl) return;
    UpdateCapture(*bindings);
    // Asked after UpdateCapture, which may just have switched it.
    const bool captured = Cursor::captured();
    UpdateActions(*bindings, captured);
    UpdatePad();
    UpdateMovement(*bindings);
    UpdateLook(*bindings, captured);
    UpdateWheel(*bindings);
    ShowMode(*bindings);
}

void DesktopInput::OnDisable() {
    ReleaseEverything();
}

void DesktopInput::UpdateCapture(const ControlBindings& bindings) {
    bool& was = held_[static_cast<std::size_t>(PlayerAction::CaptureMouse)];
    // Mouse buttons are left out in both modes, so one bound to this action does not toggle the
    // capture.
    const bool down = bindings.Held(PlayerAction::CaptureMouse, false);
    const bool pressed = down && !was;
    // Recorded before the pause is looked at, so a key pressed during a pause and still down
    // afterwards does not toggle on resuming.
    was = down;
    if (Time::timeScale() <= 0) {
        // A paused game needs the pointer for its panels.
        if (Cursor::captured()) Cursor::SetCaptured(false);
    } else if (pressed) {
        Cursor::SetCaptured(!Cursor::captured());
    }
}

void DesktopInput::UpdateActions(const ControlBindings& bindings, bool captured) {
    for (int i = 0; i < kPlayerActionCount; ++i) {
        const auto action = static_cast<PlayerAction>(i);
        // UpdateCapture owns this slot of held_.
        if (action == PlayerAction::CaptureMouse) continue;
        // When the mouse is freed with a button still down, the button stops counting here. That
        // reads as a release, so fire or aim does not stay stuck on.
        const bool down = bindings.Held(action, captured);
        bool& was = held_[static_cast<std::size_t>(i)];
        // Passes on changes alone. If other code clears a flag while the key stays down, the flag
        // is not set again until the next press.
        if (down == was) continue;
        was = down;
        SetAction(action, down);
    }
}

void DesktopInput::SetAction(PlayerAction action, bool down) {
    InputControl& input = *inputControl;
    if (action == PlayerAction::Fire) {
        if (down)
            input.fireBtn();
        else
            input.fireBtnRelease();
        return;
    }
    for (const ActionFlags& f : kActionFlags)
        if (f.action == action) {
            input.*f.flag = down;
            if (f.alsoFlag) input.*f.alsoFlag = down;
        }
}

void DesktopInput::UpdatePad() {
    InputControl& input = *inputControl;
    for (const PadPress& p : kPadPresses) {
        // The press must be worked out before the latch is updated. A hold of off, on, on, off
        // gives a press of off, on, off, off. It works from the hold flag, whoever set it.
        input.*p.press = input.*p.hold && !(input.*p.state);
        input.*p.state = input.*p.hold;
    }
}

void DesktopInput::UpdateMovement(const ControlBindings& bindings) {
    InputControl& input = *inputControl;
    auto held = [this](PlayerAction a) { return held_[static_cast<std::size_t>(a)] ? 1.0f : 0.0f; };
    // Opposite keys cancel: left and right together give 0.
    const Vector2 keys(held(PlayerAction::Right) - held(PlayerAction::Left),
                       held(PlayerAction::Forward) - held(PlayerAction::Back));
    // These two are written on each frame, at rest as well, unlike moveX and moveY further down.
    input.moveXButton = keys.x;
    input.moveYButton = keys.y;
    const Vector2 stick = Stick(bindings.axes().moveX, bindings.axes().moveY, input.deadzone);
    // Whichever pushes further wins, axis by axis.
    const Vector2 move(std::fabs(stick.x) > std::fabs(keys.x) ? stick.x : keys.x,
                       std::fabs(stick.y) > std::fabs(keys.y) ? stick.y : keys.y);
    if (!Active(move, move_)) return;
    input.moveX = move.x;
    input.moveY = move.y;
    input.moveInput = move;
}

void DesktopInput::UpdateLook(const ControlBindings& bindings, bool captured) {
    InputControl& input = *inputControl;
    const Vector2 mouse = captured
                              ? Vector2(Input::GetAxisRaw("Mouse X"), Input::GetAxisRaw("Mouse Y"))
                              : Vector2::zero();
    const Vector2 stick = Stick(bindings.axes().lookX, bindings.axes().lookY, input.deadzone);
    if (mouseLook) {
        const float scale = mouseLook->sensitivityControl / kDefaultSensitivity;
        // Mouse motion is already the amount moved in this frame, so it is turned back into pixels
        // and not multiplied by the frame time; the stick is a rate and is. With mouseLook 0.15,
        // 10 pixels turn 1.5 degrees at sensitivity 0.5 and 3 at 1. With stickLook 150, a full
        // push over 0.02 seconds turns 3 degrees at 0.5.
        const Vector2 degrees = (mouse / Input::kMouseAxisPerPixel * bindings.mouseLook() +
                                 stick * (bindings.stickLook() * Time::deltaTime())) *
                                scale;
        if (degrees != Vector2::zero()) mouseLook->Turn(degrees.x, degrees.y);
    }
    // The published look values are the plain axis readings, without the speeds or the
    // sensitivity.
    const Vector2 look = mouse + stick;
    if (!Active(look, look_)) return;
    input.lookX = look.x;
    input.lookY = look.y;
    input.lookInput = look;
}

void DesktopInput::UpdateWheel(const ControlBindings& bindings) {
    const float wheel = ReadAxis(bindings.axes().weaponWheel);
    // The rule of Active for a single number: the return to 0 is written once, then the field is
    // left to others.
    if (wheel == 0 && wheel_ == 0) return;
    inputControl->mouseWheel = wheel;
    wheel_ = wheel;
}

void DesktopInput::ShowMode(const ControlBindings& bindings) {
    if (!modeText) return;
    const bool captured = Cursor::captured();
    std::string text = captured ? "Mouse look" : "Mouse: finger";
    if (const std::string_view key = bindings.KeyName(PlayerAction::CaptureMouse); !key.empty())
        text += std::string("  ·  ") + std::string(key) +
                (captured ? ": free the mouse" : ": mouse look");
    // The label is touched only when the text differs from the one last shown.
    if (text == shownMode_) return;
    modeText->text = text;
    shownMode_ = text;
}

void DesktopInput::ReleaseEverything() {
    if (inputControl) {
        // Releases what this object recorded as held; a flag that another source alone has set is
        // left as it is.
        for (int i = 0; i < kPlayerActionCount; ++i)
            if (held_[static_cast<std::size_t>(i)] &&
                static_cast<PlayerAction>(i) != PlayerAction::CaptureMouse)
                SetAction(static_cast<PlayerAction>(i), false);
        InputControl& input = *inputControl;
        if (move_ != Vector2::zero()) {
            input.moveX = input.moveY = 0;
            input.moveInput = {};
        }
        if (look_ != Vector2::zero()) {
            input.lookX = input.lookY = 0;
            input.lookInput = {};
        }
        if (wheel_ != 0) input.mouseWheel = 0;
        input.moveXButton = input.moveYButton = 0;
        // Runs after the pad holds were let go, so their presses and latches fall with them.
        UpdatePad();
    }
    // Forgetting the holds means that a key still down when the component is enabled again counts
    // as a new press.
    held_ = {};
    move_ = look_ = {};
    wheel_ = 0;
    if (Cursor::captured()) Cursor::SetCaptured(false);
}

}  // namespace strike
