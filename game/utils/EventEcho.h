#pragma once
// A developer aid for demo scenes: prints the interface and touch-control events it is
// bound to and clicks on each press, so a tester can see and hear that controls work.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/touch/MovingJoystick.h"

namespace strike {

class EventEcho : public Behaviour {
    STRIKE_TYPE(EventEcho, Behaviour)
    static void Reflect(TypeBuilder<EventEcho>& b);

    Asset<AudioClip> pressSound;
    bool echoStick = false;           // also print the movement stick's events
    float stickEchoInterval = 0.25f;  // seconds between printed stick moves

    // Bound to events in scene data.
    void Pressed();
    void Released();
    void Clicked();
    void ValueChanged(float value);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Echo(const std::string& what) const;
    void PlayPressSound();
    void OnStick(const char* phase, const MovingJoystick& move);
    float lastStickEcho_ = -1000;
};

}  // namespace strike
