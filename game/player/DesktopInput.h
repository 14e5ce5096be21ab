#pragma once
// The keyboard, mouse and gamepad as a source of player input beside the touch controls, on
// the player object. It sets InputControl from the engine's ControlBindings the way another
// set of on-screen buttons would: a flag is written as its binding goes down and as it goes
// up (fire through the fire button's own handler, so shots pulse the crosshair), so a finger
// on a button for the same flag and a key share it like two buttons. Movement and look
// values are written every frame while they are not zero, and once when they return to it.
//
// The mouse has two modes. Free, it acts as a finger and works every on-screen control.
// Captured (the "captureMouse" binding toggles it), its motion turns the look controller and
// its buttons count for their actions (fire, aim). Pausing, the window losing focus and
// leaving the mission free it. modeText shows which mode is on and the key that switches.
//
// Look turns go through SmoothMouseLook::Turn, scaled by its sensitivityControl (the stored
// "Player Sensitivity"): 0.5 turns by the bindings' mouseLook / stickLook, 1 twice as far.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "game/player/ControlBindings.h"

namespace strike {

class InputControl;
class SmoothMouseLook;
class Text;

class DesktopInput : public Behaviour {
    STRIKE_TYPE(DesktopInput, Behaviour)
    static void Reflect(TypeBuilder<DesktopInput>& b);

    Ref<InputControl> inputControl;  // this object's when not set
    Ref<SmoothMouseLook> mouseLook;  // the main camera's parent's when not set
    Ref<Text> modeText;

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void UpdateCapture(const ControlBindings& bindings);
    void UpdateActions(const ControlBindings& bindings, bool captured);
    void SetAction(PlayerAction action, bool down);
    void UpdatePad();
    void UpdateMovement(const ControlBindings& bindings);
    void UpdateLook(const ControlBindings& bindings, bool captured);
    void UpdateWheel(const ControlBindings& bindings);
    void ShowMode(const ControlBindings& bindings);
    void ReleaseEverything();

    std::array<bool, kPlayerActionCount> held_{};
    Vector2 move_;  // last written to moveX / moveY
    Vector2 look_;  // last written to lookX / lookY
    float wheel_ = 0;
    std::string shownMode_;
};

}  // namespace strike
