#pragma once
// The movement stick's events of one engine, shared by every TouchStick in it, so game code
// hears "the stick" without holding one, and two engines in one process (tests) stay apart.
// Made on first engine.GetSystem<StickEvents>(); a stick with nobody listening fires nothing.
//
// Fired in the frame's interface phase, after the stick's axes changed:
//   onMoveStart  the axes leave (0, 0)
//   onMove       every frame while they are not (0, 0), the start frame included
//   onMoveEnd    they return to (0, 0): into the dead zone, or the finger lifted, was
//                cancelled, or the stick was disabled or destroyed
// Listeners tell sticks apart by MovingJoystick::joystickName. A component that should only
// hear the stick while enabled listens from OnEnable and calls RemoveListeners in OnDisable.
#include "engine/core/EngineSystem.h"
#include "engine/touch/MovingJoystick.h"
#include "engine/ui/UIEvent.h"

namespace strike {

class EngineContext;
class Object;

class StickEvents : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Interface;  // fired by the sticks there
    explicit StickEvents(EngineContext&) {}

    UIEvent<const MovingJoystick&> onMoveStart;
    UIEvent<const MovingJoystick&> onMove;
    UIEvent<const MovingJoystick&> onMoveEnd;

    // Drops `owner`'s listeners from all three events.
    void RemoveListeners(const Object& owner);
};

}  // namespace strike
